#pragma once

#include <QString>
#include <QUrl>

#include <vector>

namespace ostrel {

// One measured folder, or the files lying directly in a folder ("Files in …"). Top-level
// entries hold their subfolders as children, largest first; children have none.
struct FolderUsage {
    QString path;
    QString name;
    qint64 bytes = 0;
    std::vector<FolderUsage> children;

    const QString& id() const { return path; }
    QUrl url() const { return QUrl::fromLocalFile(path); }

    bool operator==(const FolderUsage&) const = default;
};

} // namespace ostrel
