#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QStringList>

namespace platform {

// The applications the desktop prefers for a MIME type or an address scheme
// ("x-scheme-handler/mailto"), as the freedesktop "MIME applications associations" files
// (mimeapps.list) name them.
//
// The files are read on a worker from construction on, and again after each question, so that
// answers come from memory and a changed default is heard by the next question; a question that
// comes before the first reading is in hears none, and `changed` says when the answers are others.
// Main thread only.
class DefaultApplications : public QObject {
    Q_OBJECT
public:
    // The desktop-entry ids each MIME type is associated with, most preferred first.
    using Associations = QHash<QString, QStringList>;

    // `files` defaults to `standardFiles(desktopNames())`.
    explicit DefaultApplications(QStringList files = standardFiles(desktopNames()), QObject* parent = nullptr);
    ~DefaultApplications() override;

    // The lower-cased names of XDG_CURRENT_DESKTOP, most specific first.
    static QStringList desktopNames();
    // The mimeapps.list files in order of precedence: for each of the configuration folders, then
    // the "applications" data folders (home first), the desktops' own file before the common one.
    static QStringList standardFiles(const QStringList& desktops);
    // The ids `files` associate with each type: every file's defaults in the files' order, then
    // every file's added associations less the associations a more important file removed.
    // Files that cannot be read are skipped.
    static Associations read(const QStringList& files);

    // The desktop-entry ids for `mimeType`, most preferred first; the caller takes the first one
    // that is installed.
    QStringList applicationIds(const QString& mimeType);

signals:
    void changed();

private:
    void startReading();

    QStringList m_files;
    Associations m_associations;
    QFuture<Associations> m_reading;
};

} // namespace platform
