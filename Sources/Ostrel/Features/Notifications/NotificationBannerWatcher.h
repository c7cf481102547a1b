#pragma once

#include "OstrelCore/Models/CapturedBanner.h"

#include <QObject>

#include <functional>

namespace platform {
class NotificationCapture;
struct CapturedNotification;
} // namespace platform

namespace ostrel {

// Hands every notification the desktop's server accepts to one callback as a banner. It stores
// nothing and applies no settings: the callback decides. Each call to the server is heard once,
// so each banner is reported once.
class NotificationBannerWatcher : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const CapturedBanner&)>;

    NotificationBannerWatcher(platform::NotificationCapture& capture, Report onBanner, QObject* parent = nullptr);

    // Starts listening, beside the event loop; `done` runs with whether it listens (false while the
    // session bus refuses to let it; tried again by calling again).
    void start(std::function<void(bool)> done = {});

    // The banner of one notification: a description that starts with the sender's name, the
    // summary as title, and a fresh identifier, so that two identical notifications stay two.
    static CapturedBanner banner(const platform::CapturedNotification& notification);

private:
    platform::NotificationCapture& m_capture;
    Report m_onBanner;
};

} // namespace ostrel
