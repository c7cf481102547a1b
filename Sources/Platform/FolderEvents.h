#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// One file-level change inside a watched folder.
struct FolderEvent {
    enum class Kind {
        Created, // a new entry appeared under its own name
        MovedIn, // an entry was renamed into place (from elsewhere or from another name)
        MovedOut, // an entry was renamed away
        Removed, // an entry was deleted
        Written, // a file opened for writing was closed
        FolderGone // the watched folder itself was deleted or moved; nothing more arrives for it
    };
    Kind kind;
    QString path; // absolute path of the entry (of the folder for FolderGone)

    bool operator==(const FolderEvent&) const = default;
};

// A running watch; destroying it stops the events.
class FolderWatch {
public:
    virtual ~FolderWatch() = default;
    // The folders that are really watched (those that existed and could be read when the watch began).
    virtual QStringList folders() const = 0;
};

// File-level events of folders, delivered in batches on the main thread.
class FolderEvents {
public:
    using Handler = std::function<void(const QList<FolderEvent>&)>;

    virtual ~FolderEvents() = default;
    // Watches the direct entries of each folder; `onEvents` runs on the main thread for as long as
    // the returned watch lives, from the changes after this call on. Placing a watch looks up each
    // folder on the disk, so the main thread may leave it to a worker (any thread may call this)
    // and take the watch over once it is placed; the main thread ends it.
    virtual std::unique_ptr<FolderWatch> watch(const QStringList& folders, Handler onEvents) = 0;
};

} // namespace platform
