#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

// A temporary "applications" folder to hold desktop entries for one test.
class DesktopEntryFolder {
public:
    QString path() const { return m_dir.path(); }

    // Writes `relative` (e.g. "firefox.desktop" or "kde/dolphin.desktop") with the given lines
    // under [Desktop Entry], after Type=Application; answers the file's path.
    QString add(const QString& relative, const QString& lines) const
    {
        const QString file = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(("[Desktop Entry]\nType=Application\n" + lines + "\n").toUtf8());
        return file;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
