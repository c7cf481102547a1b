#pragma once

#include "Observation/Observable.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace platform {
class Workspace;
}

namespace ostrel {

class HTTPClient;

// Finds an icon for an application known only by its name: its installed desktop entry's icon,
// a built-in logo, a PNG cached by an earlier online lookup, and (only while the user allows it)
// the store search service. Main thread only. Views that asked re-render when a lookup delivers,
// and when the workspace's installed applications or their icons arrive or change.
class AppIconStore : public QObject {
    Q_OBJECT
public:
    struct Configuration {
        QString cacheFolder; // where fetched icons are kept as PNG files
        std::optional<QString> logoFolder; // the built-in logos, "<key>.png"
        QUrl searchEndpoint; // the store search service (https)
        QString country; // lower-case region code for the search
    };
    // The data folder's "Tavrin/AppIcons", the first logo folder that exists, the public store
    // search service and the locale's region ("us" without one).
    static Configuration standardConfiguration();

    AppIconStore(
        platform::Workspace& workspace, HTTPClient& http, Configuration configuration, QObject* parent = nullptr);

    // The icon for a bundle path (never cached here), else by name; may start an online lookup and
    // answer none meanwhile.
    std::optional<QImage> icon(const QString& appName, const std::optional<QString>& bundlePath = std::nullopt);

    // Whether online lookups are allowed, asked afresh at every decision; false until set.
    std::function<bool()> onlineLookups = [] { return false; };

    // Icons delivered by online lookups during this run, by lower-cased name (observed).
    const viewkit::Observable<QHash<QString, QImage>>& fetched() const { return m_fetched; }

private:
    // `waiting` is set when the installed applications, or the matching one's icon, are not in yet.
    std::optional<QImage> iconOnThisComputer(const QString& name, const QString& key, bool& waiting) const;
    std::optional<QImage> installedApp(const QString& name, bool& waiting) const;
    std::optional<QImage> bundledLogo(const QString& name) const;
    std::optional<QImage> cachedIcon(const QString& key) const;
    void lookUp(const QString& name, const QString& key);
    void fetchArtwork(const QUrl& address, const QString& key);
    void deliver(const QImage& image, const QString& key);
    QString cachePath(const QString& key) const;

    platform::Workspace& m_workspace;
    HTTPClient& m_http;
    Configuration m_configuration;
    viewkit::Observable<QHash<QString, QImage>> m_fetched;
    QHash<QString, QImage> m_local;
    QSet<QString> m_missing;
    QSet<QString> m_asked;
};

// The environment value through which AppIconTile reaches the store; without one, tiles show
// their letter.
struct AppIconStoreKey {
    using Value = AppIconStore*;
    static Value defaultValue() { return nullptr; }
};

} // namespace ostrel
