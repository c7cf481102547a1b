#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

// Where the desktop's screenshot and screen-recording tools save their files. The tools' settings
// are read in the background: the answers are the last ones read, and `changed` says when they
// moved. Main thread only.
class ScreenshotLocation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The folder of the desktop's own screenshot tool: an absolute path that may not exist yet.
    virtual QString folder() const = 0;
    // Every folder where a common screenshot or screencast tool saves, as set or by default,
    // `folder()` first: absolute paths that may not exist yet.
    virtual QStringList folders() const = 0;

signals:
    void changed();
};

} // namespace platform
