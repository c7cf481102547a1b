#pragma once

#include "OstrelCore/Notifications/CapturedBanner.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace platform {
class NotificationCapture;
struct CapturedNotification;
} // namespace platform

namespace ostrel {

// Hands every notification the desktop's server accepts to one callback as a banner. It stores
// nothing and applies no settings: the callback decides. Each call to the server is heard once,
// so each banner is reported once; a notification its sender replaces comes again with the first
// one's identifier. While the session bus refuses to let notifications be heard, or after the
// connection dropped, it tries again, waiting longer after each failure.
class NotificationBannerWatcher : public QObject {
    Q_OBJECT
public:
    // One banner to keep: the installed application's path when the sender named one, and whether
    // it takes the place of the banner with the same identifier.
    struct Shown {
        CapturedBanner banner;
        std::optional<QString> bundlePath;
        bool replaces = false;
    };
    using Report = std::function<void(const Shown&)>;

    // The waits before each further try, from the first failure on; the last one repeats.
    static constexpr int firstRetryMs = 1000;
    static constexpr int longestRetryMs = 5 * 60 * 1000;

    NotificationBannerWatcher(platform::NotificationCapture& capture, Report onBanner, QObject* parent = nullptr);

    // Starts listening, and keeps listening from then on.
    void start();

    // Called each time capture goes down (true) or is back (false).
    std::function<void(bool down)> onDownChanged = [](bool) {};

    // The banner of one notification: a description that starts with the application's name, the
    // summary as title, and a fresh identifier, so that two identical notifications stay two.
    static CapturedBanner banner(const platform::CapturedNotification& notification);

private:
    void captured(const platform::CapturedNotification& notification);
    void runningChanged(bool running);
    // The identifier of the banner that `key` names, remembered for the replacements to come.
    void remember(const QString& key, const QString& identifier);

    platform::NotificationCapture& m_capture;
    Report m_onBanner;
    QTimer m_retry;
    int m_retryMs = firstRetryMs;
    bool m_down = false;
    // The identifiers of the latest notifications with a key, oldest first, so that a sender's
    // replacement updates its banner; bounded, since a replacement comes soon after.
    QHash<QString, QString> m_identifiers;
    QStringList m_keys;
};

} // namespace ostrel
