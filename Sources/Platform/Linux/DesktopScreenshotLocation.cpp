#include "Platform/Linux/DesktopScreenshotLocation.h"

#include "OstrelCore/Support/UserFolders.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

bool desktopIs(QLatin1StringView name)
{
    const auto desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    return desktops.contains(name, Qt::CaseInsensitive);
}

QString kdeScreenshotSetting()
{
    const QString file
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/spectaclerc");
    const QSettings settings(file, QSettings::IniFormat);
    // Newer releases of KDE's screenshot tool keep it under ImageSave, older ones under Save.
    for (const char* key : {"ImageSave/imageSaveLocation", "Save/defaultSaveLocation"}) {
        const QString value = settings.value(QLatin1StringView(key)).toString();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QString gnomeScreenshotSetting()
{
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"),
        {QStringLiteral("get"), QStringLiteral("org.gnome.gnome-screenshot"), QStringLiteral("auto-save-directory")});
    if (!gsettings.waitForFinished(2000) || gsettings.exitStatus() != QProcess::NormalExit
        || gsettings.exitCode() != 0) {
        gsettings.kill();
        gsettings.waitForFinished(500);
        return {};
    }
    // GVariant text form: a quoted string.
    QString value = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'\'' || value.front() == u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString DesktopScreenshotLocation::folderFromSetting(const QString& setting)
{
    QString path;
    if (setting.startsWith(QLatin1String("file:")))
        path = QUrl(setting).toLocalFile();
    else if (setting == QLatin1String("~") || setting.startsWith(QLatin1String("~/")))
        path = ostrel::UserFolders::home() + setting.mid(1);
    else
        path = setting;
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    return QDir::cleanPath(path);
}

QString DesktopScreenshotLocation::folder() const
{
    QString configured;
    if (desktopIs(QLatin1StringView("KDE")))
        configured = folderFromSetting(kdeScreenshotSetting());
    else if (desktopIs(QLatin1StringView("GNOME")))
        configured = folderFromSetting(gnomeScreenshotSetting());
    if (!configured.isEmpty())
        return configured;
    return ostrel::UserFolders::pictures() + QStringLiteral("/Screenshots");
}

} // namespace platform
