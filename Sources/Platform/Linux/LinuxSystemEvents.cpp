#include "Platform/Linux/LinuxSystemEvents.h"

#include "Platform/Linux/X11RootWatcher.h"
#include "Platform/WhenReady.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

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

// What the link names, and which file it reaches and when that was last written: the zone file
// itself is never read. A stat and a link read may still wait on the disk: a change is read on a
// worker.
QByteArray timeZoneFingerprint(const QString& localtimePath)
{
    const QByteArray path = QFile::encodeName(localtimePath);
    QByteArray fingerprint = QFile::encodeName(QFileInfo(localtimePath).symLinkTarget());
    struct stat zone { };
    if (::stat(path.constData(), &zone) == 0) {
        for (const qint64 part : {qint64(zone.st_dev), qint64(zone.st_ino), qint64(zone.st_size),
                 qint64(zone.st_mtim.tv_sec), qint64(zone.st_mtim.tv_nsec)})
            fingerprint += ' ' + QByteArray::number(part);
    }
    return fingerprint;
}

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

    // The zone as it is now, against which every change is told: a reading on a worker would miss
    // one made before it ran.
    m_timeZone = timeZoneFingerprint(m_sources.localtimePath);
    m_zoneReader.setMaxThreadCount(1);
    // Tools replace the link (a change of its folder) or, rarely, rewrite the file in place.
    m_timeZoneWatcher = new QFileSystemWatcher(this);
    m_timeZoneWatcher->addPath(QFileInfo(m_sources.localtimePath).absolutePath());
    m_timeZoneWatcher->addPath(m_sources.localtimePath);
    connect(m_timeZoneWatcher, &QFileSystemWatcher::directoryChanged, this, &LinuxSystemEvents::checkTimeZone);
    connect(m_timeZoneWatcher, &QFileSystemWatcher::fileChanged, this, &LinuxSystemEvents::checkTimeZone);
}

LinuxSystemEvents::~LinuxSystemEvents()
{
    // Readings not begun are dropped; the one under way ends with its stat.
    m_zoneReader.clear();
    m_zoneReader.waitForDone();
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

void LinuxSystemEvents::checkTimeZone()
{
    // A replaced file drops out of the watch; the new one is watched again.
    if (!m_timeZoneWatcher->files().contains(m_sources.localtimePath))
        m_timeZoneWatcher->addPath(m_sources.localtimePath);
    whenReady(QtConcurrent::run(&m_zoneReader, &timeZoneFingerprint, m_sources.localtimePath), this,
        [this](const QByteArray& now) {
            if (now == m_timeZone)
                return;
            m_timeZone = now;
            emit timeZoneChanged();
        });
}

} // namespace platform
