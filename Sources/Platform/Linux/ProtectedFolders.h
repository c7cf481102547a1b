#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>
#include <string>

namespace platform {

// Recognises the protected folders among the entries of a walk by their raw path bytes, so that
// the millions of ordinary entries cost one length and prefix comparison each.
class ProtectedFolders {
public:
    // `relativePaths` are relative to `home` and match only as a whole.
    ProtectedFolders(const QString& home, const QSet<QString>& relativePaths);

    // The home-relative path of `path` when it is a protected folder.
    std::optional<QString> match(const std::string& path) const;

private:
    QByteArray m_prefix;
    QSet<QByteArray> m_relative;
    std::size_t m_longest = 0;
};

} // namespace platform
