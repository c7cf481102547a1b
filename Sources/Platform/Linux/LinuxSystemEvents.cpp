#include "Platform/Linux/LinuxSystemEvents.h"

#include "Platform/Linux/TimeZoneWatch.h"
#include "Platform/Linux/X11RootWatcher.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
// The freedesktop name and GNOME's own, which GNOME Shell still uses for the same signal.
const std::pair<const char*, const char*> kScreenSavers[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
};

} // namespace

LinuxSystemEvents::LinuxSystemEvents(Sources sources, QObject* parent)
    : SystemEvents(parent)
    , m_sources(std::move(sources))
{
    QDBusConnection& system = m_sources.systemBus;
    system.connect(kLogin, QStringLiteral("/org/freedesktop/login1"), kManagerInterface,
        QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
    // Our own session, found without blocking start-up on the bus.
    QDBusMessage find = QDBusMessage::createMethodCall(
        kLogin, QStringLiteral("/org/freedesktop/login1"), kManagerInterface, QStringLiteral("GetSession"));
    find << QStringLiteral("auto");
    auto* finding = new QDBusPendingCallWatcher(system.asyncCall(find), this);
    connect(finding, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (reply.isValid())
            followSession(reply.value().path());
    });

    for (const auto& [name, path] : kScreenSavers) {
        m_sources.sessionBus.connect(QString::fromLatin1(name), QString::fromLatin1(path), QString::fromLatin1(name),
            QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActiveChanged(bool)));
    }

    auto* desktop = new X11RootWatcher({QByteArrayLiteral("_NET_CURRENT_DESKTOP")}, m_sources.displayName, this);
    connect(desktop, &X11RootWatcher::propertyChanged, this, &SystemEvents::activeDesktopChanged);

    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (QScreen* screen : QGuiApplication::screens())
            watchScreen(screen);
        connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            watchScreen(screen);
            emit screensChanged();
        });
        connect(application, &QGuiApplication::screenRemoved, this, &SystemEvents::screensChanged);
        connect(application, &QGuiApplication::primaryScreenChanged, this, &SystemEvents::screensChanged);
    }

    connect(new TimeZoneWatch(m_sources.localtimePath, this), &TimeZoneWatch::changed, this,
        &SystemEvents::timeZoneChanged);
}

void LinuxSystemEvents::followSession(const QString& path)
{
    QDBusConnection& system = m_sources.systemBus;
    system.connect(kLogin, path, kSessionInterface, QStringLiteral("Lock"), this, SLOT(sessionLock()));
    system.connect(kLogin, path, kSessionInterface, QStringLiteral("Unlock"), this, SLOT(sessionUnlock()));
    system.connect(kLogin, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
        this, SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
}

void LinuxSystemEvents::prepareForSleep(bool sleeping)
{
    if (sleeping)
        emit willSleep();
    else
        emit didWake();
}

void LinuxSystemEvents::sessionLock()
{
    emit sessionLocked();
}

void LinuxSystemEvents::sessionUnlock()
{
    emit sessionUnlocked();
}

void LinuxSystemEvents::sessionPropertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface != kSessionInterface || !changed.contains(QStringLiteral("Active")))
        return;
    // Another session taking the seat (a user switch) is this session resigning.
    if (changed.value(QStringLiteral("Active")).toBool())
        emit sessionUnlocked();
    else
        emit sessionLocked();
}

void LinuxSystemEvents::screenSaverActiveChanged(bool active)
{
    if (active)
        emit sessionLocked();
    else
        emit sessionUnlocked();
}

void LinuxSystemEvents::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &SystemEvents::screensChanged);
}

} // namespace platform
