#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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
// looked up here and never turned into a path. The list is read again when a folder changes.
class DesktopEntries {
public:
    // `applicationFolders` defaults to the "applications" folders of XDG_DATA_HOME and XDG_DATA_DIRS.
    explicit DesktopEntries(QStringList applicationFolders = standardFolders());

    static QStringList standardFolders();

    QList<DesktopEntry> all() const;
    std::optional<DesktopEntry> byId(const QString& id) const;
    // The installed entry whose file is `path`.
    std::optional<DesktopEntry> byPath(const QString& path) const;
    // A window's WM_CLASS: the entry whose StartupWMClass matches, else the one whose id does
    // (both ignoring case).
    std::optional<DesktopEntry> byWindowClass(const QString& windowClass) const;
    // A name from outside: an id, a window class, or a displayed name, ignoring case.
    std::optional<DesktopEntry> lookup(const QString& name) const;

private:
    void refreshIfChanged() const;

    QStringList m_folders;
    mutable bool m_scanned = false;
    mutable QList<QDateTime> m_stamps;
    mutable QList<DesktopEntry> m_entries;
};

} // namespace platform
