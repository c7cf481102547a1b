#include "Ostrel/Features/Notifications/NotificationBannerWatcher.h"

#include "Platform/NotificationCapture.h"

#include <QUuid>

namespace ostrel {

namespace {

std::optional<QString> present(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

NotificationBannerWatcher::NotificationBannerWatcher(
    platform::NotificationCapture& capture, Report onBanner, QObject* parent)
    : QObject(parent)
    , m_capture(capture)
    , m_onBanner(std::move(onBanner))
{
    connect(&m_capture, &platform::NotificationCapture::captured, this,
        [this](const platform::CapturedNotification& notification) { m_onBanner(banner(notification)); });
}

void NotificationBannerWatcher::start(std::function<void(bool)> done)
{
    m_capture.start(std::move(done));
}

CapturedBanner NotificationBannerWatcher::banner(const platform::CapturedNotification& notification)
{
    QStringList parts;
    for (const QString& part : {notification.appName, notification.summary, notification.body}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    // Without a sender's name the description would lend the title to the application.
    const QString summary = notification.appName.isEmpty() ? QString() : parts.join(QStringLiteral(", "));
    return CapturedBanner {QStringLiteral("bus:") + QUuid::createUuid().toString(QUuid::WithoutBraces), summary,
        present(notification.summary), std::nullopt, present(notification.body)};
}

} // namespace ostrel
