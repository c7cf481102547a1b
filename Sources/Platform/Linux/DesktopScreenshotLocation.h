#pragma once

#include "Platform/FolderEvents.h"
#include "Platform/ScreenshotLocation.h"

#include <QFutureWatcher>
#include <QProcess>
#include <QTimer>

#include <memory>
#include <optional>

namespace platform {

// The folders of the common Linux screenshot and screencast tools: GNOME's shell and
// gnome-screenshot, KDE's Spectacle, Xfce's screenshooter, Flameshot and scrot, each as the user
// set it or by default. The tools' settings are read without waiting: their files on a worker,
// gnome-screenshot's setting by a gsettings child; they are read again when their files change
// or the desktop's settings service says gnome-screenshot's changed; their folders are watched from
// the worker too. The user's folders the
// defaults are made of are read with the files: until then no folder is known.
class DesktopScreenshotLocation : public ScreenshotLocation {
    Q_OBJECT
public:
    // What the tools' own settings say, as they store them; empty where one says nothing.
    struct ToolSettings {
        QString gnomeScreenshot; // gnome-screenshot's "auto-save-directory"
        QString spectacleImages;
        QString spectacleVideos;
        QString xfceScreenshooter;
        QString flameshot;

        bool operator==(const ToolSettings&) const = default;
    };
    // The user's folders the tools' defaults are made of.
    struct Places {
        QString home;
        QString pictures;
        QString videos;

        bool operator==(const Places&) const = default;
    };

    explicit DesktopScreenshotLocation(QObject* parent = nullptr);
    ~DesktopScreenshotLocation() override;

    QString folder() const override;
    QStringList folders() const override;

    // The desktop's own tool's folder: Spectacle's on KDE, gnome-screenshot's when it was set on
    // GNOME, the screenshooter's on Xfce, else the Pictures folder's "Screenshots".
    static QString folderFor(const ToolSettings& settings, const QStringList& desktops, const Places& places);
    // That folder, then every tool's folder, each once.
    static QStringList foldersFor(const ToolSettings& settings, const QStringList& desktops, const Places& places);
    // A configured location as the tools store it (a file URL, an absolute path or "~/…"), as an
    // absolute path; empty when it names no local folder.
    static QString folderFromSetting(const QString& setting);
    // The settings the tools keep in files under `configFolder` (gnome-screenshot's excepted).
    // Reads the disk: a worker's job.
    static ToolSettings readFiles(const QString& configFolder);
    // Whether gnome-screenshot's settings are installed, so that asking for them makes sense.
    static bool gnomeScreenshotInstalled();

private slots:
    void settingsServiceChanged(const QString& prefix, const QStringList& keys, const QString& tag);

private:
    struct FileReading {
        ToolSettings settings;
        bool gnomeScreenshotInstalled = false;
        // The folders of the tools' setting files that exist, and their watch when they are others
        // than those watched so far.
        QStringList configFolders;
        std::shared_ptr<FolderWatch> configWatch;
        Places places;
    };

    void readFilesLater();
    void readGnomeSetting();
    void apply(const ToolSettings& settings, const std::optional<Places>& places);

    ToolSettings m_settings;
    std::optional<Places> m_places;
    QFutureWatcher<FileReading> m_files;
    bool m_filesAgain = false;
    QTimer m_coalesce;
    QProcess m_gsettings;
    bool m_gnomeAgain = false;
    bool m_followingGnome = false;
    QStringList m_configFolders;
    std::shared_ptr<FolderWatch> m_configWatch;
};

} // namespace platform
