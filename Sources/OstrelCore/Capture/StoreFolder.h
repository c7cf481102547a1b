#pragma once

#include <QString>

namespace ostrel {

// A store's own folder (the shelf's, the clipboard history's) and the only place where the store
// deletes anything: entries directly inside it, named by a UUID.
class StoreFolder {
public:
    // Creates the folder with its parents; a failure shows later, when a file is written.
    explicit StoreFolder(QString path);

    const QString& path() const { return m_path; }
    // A fresh entry: <folder>/<UUID><suffix>.
    QString newEntryPath(const QString& suffix = {}) const;
    // Deletes the entry at `entryPath`, a folder with everything in it or a file, when its real
    // parent is this folder, its name is a UUID (with any suffix) and it is no symbolic link.
    // Nothing is deleted through a link: not inside a store folder that is one, nor through an
    // entry swapped for one while it is being deleted. Anything else, and a failure, is left alone.
    void removeEntry(const QString& entryPath) const;

private:
    QString m_path;
};

} // namespace ostrel
