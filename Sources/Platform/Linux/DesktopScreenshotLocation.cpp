#include "Platform/Linux/DesktopScreenshotLocation.h"

#include "OstrelCore/Support/UserFolders.h"
#include "Platform/BackgroundPool.h"
#include "Platform/Linux/InotifyFolderEvents.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace platform {

namespace {

const QStringList kGnomeScreenshotSetting {
    QStringLiteral("get"), QStringLiteral("org.gnome.gnome-screenshot"), QStringLiteral("auto-save-directory")};

// The tools' setting files, and the folders they lie in, under the configuration folder.
const QStringList kSettingFiles {QStringLiteral("spectaclerc"), QStringLiteral("xfce4-screenshooter"),
    QStringLiteral("flameshot.ini"), QStringLiteral("xfce4"), QStringLiteral("flameshot")};

bool desktopIs(const QStringList& desktops, QLatin1StringView name)
{
    return desktops.contains(name, Qt::CaseInsensitive);
}

// A value as written, even where the settings format would read a list.
QString settingText(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
}

QString firstSet(const QSettings& settings, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QString value = settingText(settings, QLatin1StringView(key));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// gsettings prints a string in GVariant's text form: quoted, with quotes and backslashes escaped.
QString gvariantString(QString text)
{
    text = text.trimmed();
    if (text.size() < 2 || text.front() != text.back() || (text.front() != u'\'' && text.front() != u'"'))
        return {};
    QString value;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == u'\\' && i + 2 < text.size())
            ++i;
        value += text[i];
    }
    return value;
}

} // namespace

DesktopScreenshotLocation::DesktopScreenshotLocation(QObject* parent)
    : ScreenshotLocation(parent)
{
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(200);
    connect(&m_coalesce, &QTimer::timeout, this, &DesktopScreenshotLocation::readFilesLater);
    connect(&m_files, &QFutureWatcher<FileReading>::finished, this, [this] {
        const FileReading reading = m_files.result();
        ToolSettings settings = reading.settings;
        settings.gnomeScreenshot = m_settings.gnomeScreenshot;
        apply(settings, reading.places);
        if (reading.configWatch) {
            m_configWatch = reading.configWatch;
            m_configFolders = reading.configFolders;
        }
        if (reading.gnomeScreenshotInstalled && !m_followingGnome) {
            m_followingGnome = true;
            // The desktop's settings service says which keys it changed.
            QDBusConnection::sessionBus().connect(QString(), QStringLiteral("/ca/desrt/dconf/Writer/user"),
                QStringLiteral("ca.desrt.dconf.Writer"), QStringLiteral("Notify"), this,
                SLOT(settingsServiceChanged(QString, QStringList, QString)));
            readGnomeSetting();
        }
        if (std::exchange(m_filesAgain, false))
            readFilesLater();
    });
    connect(&m_gsettings, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && exitCode == 0) {
            ToolSettings settings = m_settings;
            settings.gnomeScreenshot = gvariantString(QString::fromUtf8(m_gsettings.readAllStandardOutput()));
            apply(settings, m_places);
        }
        if (std::exchange(m_gnomeAgain, false))
            readGnomeSetting();
    });
    readFilesLater();
}

DesktopScreenshotLocation::~DesktopScreenshotLocation()
{
    m_gsettings.disconnect(this);
    m_gsettings.kill();
    m_gsettings.waitForFinished(1000);
    m_files.waitForFinished();
}

QString DesktopScreenshotLocation::folder() const
{
    return m_places ? folderFor(m_settings, qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':'), *m_places)
                    : QString();
}

QStringList DesktopScreenshotLocation::folders() const
{
    return m_places ? foldersFor(m_settings, qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':'), *m_places)
                    : QStringList();
}

QString DesktopScreenshotLocation::folderFor(
    const ToolSettings& settings, const QStringList& desktops, const Places& places)
{
    QString configured;
    QString fallback = QDir(places.pictures).filePath(QStringLiteral("Screenshots"));
    if (desktopIs(desktops, QLatin1StringView("KDE"))) {
        configured = folderFromSetting(settings.spectacleImages);
    } else if (desktopIs(desktops, QLatin1StringView("GNOME"))) {
        configured = folderFromSetting(settings.gnomeScreenshot);
    } else if (desktopIs(desktops, QLatin1StringView("XFCE"))) {
        configured = folderFromSetting(settings.xfceScreenshooter);
        fallback = places.pictures;
    }
    return configured.isEmpty() ? fallback : configured;
}

QStringList DesktopScreenshotLocation::foldersFor(
    const ToolSettings& settings, const QStringList& desktops, const Places& places)
{
    const QString screenshots = QDir(places.pictures).filePath(QStringLiteral("Screenshots"));
    const QString screencasts = QDir(places.videos).filePath(QStringLiteral("Screencasts"));
    const auto orDefault = [](const QString& setting, const QString& fallback) {
        const QString folder = folderFromSetting(setting);
        return folder.isEmpty() ? fallback : folder;
    };
    const QString candidates[] = {
        folderFor(settings, desktops, places),
        // GNOME's shell; gnome-screenshot saves into Pictures unless told otherwise.
        screenshots,
        screencasts,
        orDefault(settings.gnomeScreenshot, places.pictures),
        // Spectacle; older releases saved into Pictures itself.
        orDefault(settings.spectacleImages, screenshots),
        orDefault(settings.spectacleVideos, screencasts),
        places.pictures,
        orDefault(settings.xfceScreenshooter, places.pictures),
        orDefault(settings.flameshot, places.pictures),
        // scrot saves where it was started, which for a key binding is the home folder.
        places.home,
    };
    QStringList folders;
    for (const QString& candidate : candidates) {
        const QString folder = QDir::cleanPath(candidate);
        if (!candidate.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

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

DesktopScreenshotLocation::ToolSettings DesktopScreenshotLocation::readFiles(const QString& configFolder)
{
    const QDir config(configFolder);
    ToolSettings settings;
    const QSettings spectacle(config.filePath(QStringLiteral("spectaclerc")), QSettings::IniFormat);
    // Newer releases keep images under ImageSave, older ones under Save.
    settings.spectacleImages = firstSet(spectacle, {"ImageSave/imageSaveLocation", "Save/defaultSaveLocation"});
    settings.spectacleVideos = firstSet(spectacle, {"VideoSave/videoSaveLocation"});
    const QSettings xfce(config.filePath(QStringLiteral("xfce4/xfce4-screenshooter")), QSettings::IniFormat);
    settings.xfceScreenshooter = firstSet(xfce, {"screenshot_dir"});
    const QSettings flameshot(config.filePath(QStringLiteral("flameshot/flameshot.ini")), QSettings::IniFormat);
    settings.flameshot = firstSet(flameshot, {"savePath"});
    return settings;
}

bool DesktopScreenshotLocation::gnomeScreenshotInstalled()
{
    QStringList folders = qEnvironmentVariable("GSETTINGS_SCHEMA_DIR").split(u':', Qt::SkipEmptyParts);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir(data).filePath(QStringLiteral("glib-2.0/schemas")));
    for (const QString& folder : folders) {
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("org.gnome.gnome-screenshot.gschema.xml"))))
            return true;
    }
    return false;
}

void DesktopScreenshotLocation::readFilesLater()
{
    if (m_files.isRunning()) {
        m_filesAgain = true;
        return;
    }
    const FolderEvents::Handler onEvents = [self = QPointer(this)](const QList<FolderEvent>& events) {
        for (const FolderEvent& event : events) {
            if (self && kSettingFiles.contains(QFileInfo(event.path).fileName()))
                self->m_coalesce.start();
        }
    };
    m_files.setFuture(QtConcurrent::run(
        backgroundPool(), [config = ostrel::UserFolders::config(), watched = m_configFolders, onEvents] {
            QStringList folders;
            for (const QString& folder :
                {config, config + QLatin1String("/xfce4"), config + QLatin1String("/flameshot")}) {
                if (QFileInfo(folder).isDir())
                    folders.append(folder);
            }
            // Watched before the files are read, so that a change meanwhile is read again.
            std::shared_ptr<FolderWatch> watch;
            if (folders != watched)
                watch = InotifyFolderEvents().watch(folders, onEvents);
            // The user's folders are named in a file of the configuration folder too.
            const Places places {
                ostrel::UserFolders::home(), ostrel::UserFolders::pictures(), ostrel::UserFolders::movies()};
            return FileReading {readFiles(config), gnomeScreenshotInstalled(), folders, std::move(watch), places};
        }));
}

void DesktopScreenshotLocation::readGnomeSetting()
{
    if (m_gsettings.state() != QProcess::NotRunning) {
        m_gnomeAgain = true;
        return;
    }
    m_gsettings.start(QStringLiteral("gsettings"), kGnomeScreenshotSetting);
}

void DesktopScreenshotLocation::settingsServiceChanged(
    const QString& prefix, const QStringList& keys, const QString& /*tag*/)
{
    static const QString tool = QStringLiteral("/org/gnome/gnome-screenshot/");
    // Each change is a path under the prefix (an empty one for the prefix itself); one above the
    // tool's settings, as a reset of a whole folder is, changes them too.
    for (const QString& key : keys.isEmpty() ? QStringList {QString()} : keys) {
        const QString path = prefix + key;
        if (path.startsWith(tool) || tool.startsWith(path)) {
            readGnomeSetting();
            return;
        }
    }
}

void DesktopScreenshotLocation::apply(const ToolSettings& settings, const std::optional<Places>& places)
{
    if (settings == m_settings && places == m_places)
        return;
    m_settings = settings;
    m_places = places;
    emit changed();
}

} // namespace platform
