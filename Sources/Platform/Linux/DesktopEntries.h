#pragma once

#include "Platform/FolderEvents.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// One installed application entry.
struct DesktopEntry {
    QString id; // file name without ".desktop"; sub-folders joined with "-"
    QString path; // the .desktop file
    QString name; // localised Name
    QString icon;
    QString startupWMClass;
    bool hidden = false; // NoDisplay or Hidden: installed, but not offered in menus
};

// The installed desktop entries of the XDG data folders, where an earlier folder hides an entry of
// the same id in a later one. Names from outside (a notification's sender, a helper's message) are
// looked up here and never turned into a path.
//
// The files are read, indexed and their folders watched on a worker: all of them once, from
// construction on, then only those that inotify reports changed, so that answers come from memory
// and no lookup reads a file. Until the
// first reading is in, nothing is installed: callers whose answers must be right (the identities
// recorded at start) wait for `isLoaded`, the others ask again on `changed`. Main thread only;
// `changed` announces the first reading's arrival, in the same event that makes `isLoaded` true,
// and every change that has been read.
class DesktopEntries : public QObject {
    Q_OBJECT
public:
    // `applicationFolders` defaults to the "applications" folders of XDG_DATA_HOME and XDG_DATA_DIRS.
    explicit DesktopEntries(QStringList applicationFolders = standardFolders(), QObject* parent = nullptr);
    ~DesktopEntries() override;

    static QStringList standardFolders();

    // Whether the first reading is in.
    bool isLoaded() const { return m_read; }
    // Runs `then` once the first reading is in (at once when it is), unless `context` is gone by then.
    void whenLoaded(const QObject* context, std::function<void()> then) const;

    QList<DesktopEntry> all() const;
    std::optional<DesktopEntry> byId(const QString& id) const;
    // The installed entry whose file is `path`.
    std::optional<DesktopEntry> byPath(const QString& path) const;
    // A window's WM_CLASS: the entry whose StartupWMClass matches, else the one whose id does
    // (both ignoring case).
    std::optional<DesktopEntry> byWindowClass(const QString& windowClass) const;
    // A name from outside: an id, a window class, or a displayed name, ignoring case.
    std::optional<DesktopEntry> lookup(const QString& name) const;

signals:
    void changed();

public:
    // What a worker read under one place of one folder: the whole folder (`relative` empty), a
    // sub-folder or one file.
    struct Part {
        int folder = 0;
        QString relative;
        // By path relative to the folder; none for a file that names no application, which still
        // hides the same id in later folders.
        QMap<QString, std::optional<DesktopEntry>> files;
        // The folders found there (absolute), to be watched.
        QStringList directories;
    };

private:
    struct Index;
    struct Reading;
    using Files = QList<QMap<QString, std::optional<DesktopEntry>>>;

    // On the worker: watches what is known, reads the places, merges them and indexes the result,
    // and watches what was found.
    static Reading read(const QStringList& folders, Files files, QList<QSet<QString>> directories,
        const QStringList& watched, const QList<std::pair<int, QString>>& places,
        const FolderEvents::Handler& onEvents);
    void folderChanged(const QString& path);
    void readPending();

    QStringList m_folders;
    // Per folder: its files as last read, and its folders; the worker's while it reads.
    Files m_files;
    QList<QSet<QString>> m_directories;
    std::shared_ptr<const Index> m_index;
    bool m_read = false;
    // The watches of the folders: while a new one is placed, the one before it still hears.
    QList<std::shared_ptr<FolderWatch>> m_watches;
    QStringList m_watched;
    // Places reported changed and not yet read; one reading runs at a time, in order.
    QSet<std::pair<int, QString>> m_pending;
    bool m_reading = false;
};

} // namespace platform
