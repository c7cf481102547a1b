#include "OstrelCore/Monitor/FolderTally.h"

#include "OstrelCore/Monitor/LargestFirst.h"

namespace ostrel {

void FolderTally::addLoose(qint64 bytes)
{
    m_loose += bytes;
    m_total += bytes;
}

void FolderTally::addInside(const QString& subfolder, qint64 bytes)
{
    m_subfolders[subfolder] += bytes;
    m_total += bytes;
}

FolderUsage FolderTally::usage(const QString& path, const QString& name) const
{
    FolderUsage folder {path, name, m_total, {}};
    for (const auto& [subfolder, bytes] : m_subfolders)
        folder.children.push_back({path + QLatin1Char('/') + subfolder, subfolder, bytes, {}});
    if (m_loose > 0)
        folder.children.push_back({path, QStringLiteral("Files in ") + name, m_loose, {}});
    sortLargestFirst(folder.children);
    return folder;
}

} // namespace ostrel
