#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh, empty home folder for one test. While it lives, TAVRIN_HOME names it, so every
// place the application writes to (data folder, Documents, Downloads, …) lies inside it.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();

    QString path() const { return m_dir.path(); }
    // `relative` inside the home, e.g. ".local/share/Tavrin".
    QString filePath(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace testsupport
