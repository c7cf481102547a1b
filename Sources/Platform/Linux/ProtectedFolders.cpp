#include "Platform/Linux/ProtectedFolders.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace platform {

ProtectedFolders::ProtectedFolders(const QString& home, const QSet<QString>& relativePaths)
    : m_prefix(QFile::encodeName(QDir::cleanPath(home)) + '/')
{
    for (const QString& relative : relativePaths) {
        const QByteArray encoded = QFile::encodeName(relative);
        m_longest = std::max(m_longest, static_cast<std::size_t>(encoded.size()));
        m_relative.insert(encoded);
    }
}

std::optional<QString> ProtectedFolders::match(const std::string& path) const
{
    const auto prefixLength = static_cast<std::size_t>(m_prefix.size());
    if (path.size() <= prefixLength || path.size() - prefixLength > m_longest
        || path.compare(0, prefixLength, m_prefix.constData()) != 0)
        return std::nullopt;
    const QByteArray relative(path.data() + prefixLength, static_cast<qsizetype>(path.size() - prefixLength));
    if (!m_relative.contains(relative))
        return std::nullopt;
    return QFile::decodeName(relative);
}

} // namespace platform
