#include "Ostrel/Features/Notifications/NotificationBannerWatcher.h"

#include "Platform/NotificationCapture.h"

#include <QUuid>

#include <algorithm>

namespace ostrel {

namespace {

// Replacements follow their first notification closely; older keys are let go.
constexpr qsizetype rememberedKeys = 256;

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
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { m_capture.start(); });
    connect(&m_capture, &platform::NotificationCapture::captured, this, &NotificationBannerWatcher::captured);
    connect(
        &m_capture, &platform::NotificationCapture::runningChanged, this, &NotificationBannerWatcher::runningChanged);
}

void NotificationBannerWatcher::start()
{
    m_capture.start();
}

void NotificationBannerWatcher::runningChanged(bool running)
{
    if (running) {
        m_retry.stop();
        m_retryMs = firstRetryMs;
        if (std::exchange(m_down, false))
            onDownChanged(false);
        return;
    }
    if (!std::exchange(m_down, true))
        onDownChanged(true);
    m_retry.start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 2, longestRetryMs);
}

void NotificationBannerWatcher::captured(const platform::CapturedNotification& notification)
{
    Shown shown {
        banner(notification), notification.application ? std::optional(notification.application->path) : std::nullopt};
    if (!notification.key.isEmpty()) {
        const auto earlier = m_identifiers.constFind(notification.key);
        if (notification.replaces && earlier != m_identifiers.cend()) {
            shown.banner.identifier = *earlier;
            shown.replaces = true;
        } else {
            remember(notification.key, *shown.banner.identifier);
        }
    }
    m_onBanner(shown);
}

void NotificationBannerWatcher::remember(const QString& key, const QString& identifier)
{
    if (m_identifiers.contains(key))
        m_keys.removeOne(key);
    else if (m_keys.size() == rememberedKeys)
        m_identifiers.remove(m_keys.takeFirst());
    m_identifiers.insert(key, identifier);
    m_keys.append(key);
}

CapturedBanner NotificationBannerWatcher::banner(const platform::CapturedNotification& notification)
{
    // The installed application's own name, where the sender named one.
    const QString app = notification.application && !notification.application->name.isEmpty()
        ? notification.application->name
        : notification.appName;
    QStringList parts;
    for (const QString& part : {app, notification.summary, notification.body}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    // Without a sender's name the description would lend the title to the application.
    const QString summary = app.isEmpty() ? QString() : parts.join(QStringLiteral(", "));
    return CapturedBanner {QStringLiteral("bus:") + QUuid::createUuid().toString(QUuid::WithoutBraces), summary,
        present(notification.summary), std::nullopt, present(notification.body)};
}

} // namespace ostrel
