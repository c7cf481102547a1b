#include "Ostrel/DesignSystem/AppIconStore.h"

#include "OstrelCore/DesignSystem/AppIconSearch.h"
#include "OstrelCore/DesignSystem/AppLogos.h"
#include "OstrelCore/Support/UserFolders.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "OstrelCore/Web/ImageDownload.h"
#include "Platform/ImageFile.h"
#include "Platform/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>

namespace ostrel {

namespace {

Q_LOGGING_CATEGORY(iconLog, "app.tavrin.mac.icons")

// Icons are kept at the largest size any view shows them.
constexpr int iconPixels = 128;

std::optional<QImage> imageOf(const QIcon& icon)
{
    if (icon.isNull())
        return std::nullopt;
    const QImage image = icon.pixmap(QSize(iconPixels, iconPixels)).toImage();
    return image.isNull() ? std::nullopt : std::optional<QImage>(image);
}

std::optional<QImage> imageFile(const QString& path)
{
    const QImage image = platform::ImageFile::read(path);
    return image.isNull() ? std::nullopt : std::optional<QImage>(image);
}

void noIconFound()
{
    qCInfo(iconLog) << "No App Store icon found";
}

} // namespace

AppIconStore::Configuration AppIconStore::standardConfiguration()
{
    Configuration configuration;
    configuration.cacheFolder = UserFolders::applicationSupport() + QLatin1String("/Tavrin/AppIcons");
    // Installed data first, then a development checkout.
    const QString installed = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("tavrin/AppLogos"), QStandardPaths::LocateDirectory);
    for (const QString& folder : {installed, QDir::currentPath() + QLatin1String("/Resources/AppLogos")}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            configuration.logoFolder = folder;
            break;
        }
    }
    configuration.searchEndpoint = QUrl(QStringLiteral("https://itunes.apple.com"));
    const QLocale::Territory territory = QLocale().territory();
    configuration.country
        = territory == QLocale::AnyTerritory ? QStringLiteral("us") : QLocale::territoryToCode(territory).toLower();
    return configuration;
}

AppIconStore::AppIconStore(
    platform::Workspace& workspace, HTTPClient& http, Configuration configuration, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_http(http)
    , m_configuration(std::move(configuration))
{
    // Found and missing icons come from the installed applications.
    connect(&m_workspace, &platform::Workspace::installedApplicationsChanged, this, [this] {
        m_local.clear();
        m_missing.clear();
    });
}

std::optional<QImage> AppIconStore::icon(const QString& appName, const std::optional<QString>& bundlePath)
{
    // Read by the view that asks, so that it asks again when the workspace knows more.
    m_workspace.iconRevision().get();
    if (bundlePath)
        return imageOf(m_workspace.icon(*bundlePath));
    const QString key = appName.toLower();
    const QHash<QString, QImage>& fetched = m_fetched.get();
    if (const auto it = fetched.constFind(key); it != fetched.cend())
        return *it;
    if (const auto it = m_local.constFind(key); it != m_local.cend())
        return *it;
    if (!m_missing.contains(key)) {
        bool waiting = false;
        if (const std::optional<QImage> found = iconOnThisComputer(appName, key, waiting)) {
            m_local.insert(key, *found);
            return found;
        }
        if (waiting)
            return std::nullopt;
        m_missing.insert(key);
    }
    // Marked before anything is sent, so that a second call meanwhile starts nothing.
    if (onlineLookups() && !m_asked.contains(key)) {
        m_asked.insert(key);
        lookUp(appName, key);
    }
    return std::nullopt;
}

std::optional<QImage> AppIconStore::iconOnThisComputer(const QString& name, const QString& key, bool& waiting) const
{
    if (auto installed = installedApp(name, waiting))
        return installed;
    // Until the installed applications and their icons are in, the name may still be one of them.
    if (waiting)
        return std::nullopt;
    if (auto logo = bundledLogo(name))
        return logo;
    return cachedIcon(key);
}

std::optional<QImage> AppIconStore::installedApp(const QString& name, bool& waiting) const
{
    waiting = !m_workspace.installedApplicationsKnown();
    // A name from outside is matched against installed entries (their name, then their id),
    // never turned into a path.
    const QList<platform::InstalledApplication> installed = m_workspace.installedApplications();
    const auto matching = [&](auto&& same) -> std::optional<QImage> {
        for (const platform::InstalledApplication& application : installed) {
            if (!same(application))
                continue;
            const std::optional<QImage> image = imageOf(m_workspace.icon(application.path));
            waiting = waiting || m_workspace.isIconPending(application.path);
            return image;
        }
        return std::nullopt;
    };
    if (auto byName = matching([&](const auto& a) { return a.name.compare(name, Qt::CaseInsensitive) == 0; }))
        return byName;
    return matching(
        [&](const auto& a) { return QFileInfo(a.path).completeBaseName().compare(name, Qt::CaseInsensitive) == 0; });
}

std::optional<QImage> AppIconStore::bundledLogo(const QString& name) const
{
    const std::optional<QString> key = AppLogos::key(name);
    if (!key || !m_configuration.logoFolder)
        return std::nullopt;
    return imageFile(*m_configuration.logoFolder + QLatin1Char('/') + *key + QLatin1String(".png"));
}

std::optional<QImage> AppIconStore::cachedIcon(const QString& key) const
{
    return imageFile(cachePath(key));
}

QString AppIconStore::cachePath(const QString& key) const
{
    return m_configuration.cacheFolder + QLatin1Char('/') + AppIconSearch::cacheFileName(key);
}

void AppIconStore::lookUp(const QString& name, const QString& key)
{
    const HTTPRequest search = AppIconSearch::request(m_configuration.searchEndpoint, name, m_configuration.country);
    m_http.send(search, [self = QPointer<AppIconStore>(this), name, key](const HTTPClient::Result& result) {
        if (!self)
            return;
        const bool answered = result.outcome == HTTPClient::Result::Outcome::answered && isSuccessStatus(result.status);
        const std::optional<QUrl> address = answered ? AppIconSearch::bestMatch(name, result.body) : std::nullopt;
        if (!address) {
            noIconFound();
            return;
        }
        self->fetchArtwork(*address, key);
    });
}

void AppIconStore::fetchArtwork(const QUrl& address, const QString& key)
{
    const std::optional<HTTPRequest> request
        = ImageDownload::request(address, AppIconSearch::timeoutMilliseconds, AppIconSearch::maximumReplySize);
    if (!request) {
        noIconFound();
        return;
    }
    m_http.send(*request, [self = QPointer<AppIconStore>(this), key](const HTTPClient::Result& result) {
        if (!self)
            return;
        const bool accepted = result.outcome == HTTPClient::Result::Outcome::answered
            && ImageDownload::accepts(result.status, result.contentType);
        const QImage image = accepted ? QImage::fromData(result.body) : QImage();
        if (image.isNull()) {
            noIconFound();
            return;
        }
        self->deliver(image, key);
    });
}

void AppIconStore::deliver(const QImage& image, const QString& key)
{
    // A cache that cannot be written only costs a lookup in the next run.
    QDir().mkpath(m_configuration.cacheFolder);
    image.save(cachePath(key), "PNG");
    m_fetched.modify([&](QHash<QString, QImage>& fetched) { fetched.insert(key, image); });
    m_missing.remove(key);
}

} // namespace ostrel
