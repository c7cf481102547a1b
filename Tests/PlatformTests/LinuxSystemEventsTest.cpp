#include "Platform/Linux/LinuxSystemEvents.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

const QString kLoginPath = QStringLiteral("/org/freedesktop/login1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

// Answers logind's GetSession with one session of ours.
class FakeLogind final : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("GetSession"))
            return false;
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(kSessionPath))));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

// Counts each signal of the service under test.
struct Counts {
    explicit Counts(SystemEvents& events)
    {
        QObject::connect(&events, &SystemEvents::willSleep, [this] { ++willSleep; });
        QObject::connect(&events, &SystemEvents::didWake, [this] { ++didWake; });
        QObject::connect(&events, &SystemEvents::sessionLocked, [this] { ++locked; });
        QObject::connect(&events, &SystemEvents::sessionUnlocked, [this] { ++unlocked; });
        QObject::connect(&events, &SystemEvents::timeZoneChanged, [this] { ++timeZone; });
    }
    int willSleep = 0, didWake = 0, locked = 0, unlocked = 0, timeZone = 0;
};

class LinuxSystemEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::link(m_zones.filePath("Europe/Berlin"), localtime());
        logindBus.registerService(QStringLiteral("org.freedesktop.login1"));
        logindBus.registerVirtualObject(kLoginPath, &m_logind);
        events = std::make_unique<LinuxSystemEvents>(LinuxSystemEvents::Sources {
            connect(m_system, "events-system"), connect(m_session, "events-session"), ":none", localtime()});
        counts = std::make_unique<Counts>(*events);
    }

    void TearDown() override
    {
        events.reset();
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection connect(const testsupport::SessionBus& bus, const char* role)
    {
        const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(role)).arg(quintptr(this));
        m_names << name;
        return QDBusConnection::connectToBus(bus.address(), name);
    }

    // Sends a signal and waits until the sender's bus has routed it.
    static void emitFrom(QDBusConnection& from, const QString& path, const QString& interface, const QString& member,
        const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createSignal(path, interface, member);
        message.setArguments(arguments);
        ASSERT_TRUE(from.send(message));
        from.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    }

    QString localtime() const { return m_etc.filePath("localtime"); }

    testsupport::SessionBus m_system;
    testsupport::SessionBus m_session;
    QTemporaryDir m_etc;
    QTemporaryDir m_zones;
    QStringList m_names;
    FakeLogind m_logind;
    QDBusConnection logindBus = connect(m_system, "logind");
    QDBusConnection strangerOnSystem = connect(m_system, "stranger-system");
    QDBusConnection screenSaverBus = connect(m_session, "screensaver");
    QDBusConnection strangerOnSession = connect(m_session, "stranger-session");
    std::unique_ptr<LinuxSystemEvents> events;
    std::unique_ptr<Counts> counts;
};

TEST_F(LinuxSystemEventsTest, PrepareForSleepFromLogindMeansSleepAndWake)
{
    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    emitFrom(strangerOnSystem, kLoginPath, manager, "PrepareForSleep", {true});
    emitFrom(logindBus, kLoginPath, manager, "PrepareForSleep", {false});
    ASSERT_TRUE(waitUntil([&] { return counts->didWake == 1; }));
    EXPECT_EQ(counts->willSleep, 0) << "a sleep signal from a stranger counted";

    emitFrom(logindBus, kLoginPath, manager, "PrepareForSleep", {true});
    ASSERT_TRUE(waitUntil([&] { return counts->willSleep == 1; }));
}

TEST_F(LinuxSystemEventsTest, TheSessionsLockUnlockAndActiveStateFollowLogindOnly)
{
    const QString session = QStringLiteral("org.freedesktop.login1.Session");
    // The session is found asynchronously; until then its signals have no listener.
    ASSERT_TRUE(waitUntil([&] {
        emitFrom(logindBus, kSessionPath, session, "Lock", {});
        runFor(50);
        return counts->locked > 0;
    }));
    const int lockedBefore = counts->locked;
    emitFrom(strangerOnSystem, kSessionPath, session, "Lock", {});
    emitFrom(logindBus, kSessionPath, session, "Unlock", {});
    ASSERT_TRUE(waitUntil([&] { return counts->unlocked == 1; }));
    EXPECT_EQ(counts->locked, lockedBefore) << "a lock signal from a stranger counted";

    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    emitFrom(logindBus, kSessionPath, properties, "PropertiesChanged",
        {session, QVariantMap {{"Active", false}}, QStringList()});
    ASSERT_TRUE(waitUntil([&] { return counts->locked == lockedBefore + 1; }));
    emitFrom(logindBus, kSessionPath, properties, "PropertiesChanged",
        {session, QVariantMap {{"IdleHint", true}}, QStringList()});
    emitFrom(logindBus, kSessionPath, properties, "PropertiesChanged",
        {session, QVariantMap {{"Active", true}}, QStringList()});
    ASSERT_TRUE(waitUntil([&] { return counts->unlocked == 2; }));
    EXPECT_EQ(counts->locked, lockedBefore + 1) << "an unrelated property counted";
}

TEST_F(LinuxSystemEventsTest, ScreenSaverActiveChangedCountsOnlyFromTheNamesOwner)
{
    const QString name = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    // Before anyone owns the name, nobody speaks for the screen saver.
    emitFrom(strangerOnSession, path, name, "ActiveChanged", {true});
    ASSERT_TRUE(screenSaverBus.registerService(name));
    emitFrom(strangerOnSession, path, name, "ActiveChanged", {true});
    emitFrom(screenSaverBus, path, name, "ActiveChanged", {false});
    ASSERT_TRUE(waitUntil([&] { return counts->unlocked == 1; }));
    EXPECT_EQ(counts->locked, 0) << "a lock signal from a stranger counted";

    emitFrom(screenSaverBus, path, name, "ActiveChanged", {true});
    ASSERT_TRUE(waitUntil([&] { return counts->locked == 1; }));
}

TEST_F(LinuxSystemEventsTest, ANewTimeZoneLinkIsReportedOnceAndOtherFilesAreNot)
{
    QFile other(m_etc.filePath("hostname"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("box\n");
    other.close();
    runFor(300);
    EXPECT_EQ(counts->timeZone, 0);

    // Replaced the way timedatectl does it: a new link renamed over the old one.
    const QString next = m_etc.filePath("localtime.new");
    ASSERT_TRUE(QFile::link(m_zones.filePath("Asia/Tokyo"), next));
    ASSERT_EQ(::rename(next.toLocal8Bit().constData(), localtime().toLocal8Bit().constData()), 0);
    ASSERT_TRUE(waitUntil([&] { return counts->timeZone == 1; }));
    runFor(300);
    EXPECT_EQ(counts->timeZone, 1);
}

TEST_F(LinuxSystemEventsTest, AZoneFileRewrittenInPlaceIsReported)
{
    ASSERT_TRUE(QFile::remove(localtime()));
    QFile zone(localtime());
    ASSERT_TRUE(zone.open(QIODevice::WriteOnly));
    zone.write("TZif zone one");
    zone.close();
    ASSERT_TRUE(waitUntil([&] { return counts->timeZone == 1; }));

    // The same size and, as a rewrite within one tick of the kernel's clock has, the same timestamp.
    struct stat before { };
    ASSERT_EQ(::stat(QFile::encodeName(localtime()).constData(), &before), 0);
    ASSERT_TRUE(zone.open(QIODevice::WriteOnly | QIODevice::Truncate));
    zone.write("TZif zone two");
    zone.close();
    const std::array<timespec, 2> times {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(localtime()).constData(), times.data(), 0), 0);
    ASSERT_TRUE(waitUntil([&] { return counts->timeZone == 2; }));
}

// The zone file is never read on the main thread: one that would hold a read up (a pipe nobody has
// written) leaves the start and the change check at once.
TEST_F(LinuxSystemEventsTest, AZoneFileThatHoldsReadsUpHoldsNothingUp)
{
    const QString pipe = m_etc.filePath("localtime-pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::atomic<bool> released = false;
    // Lets a reader through after a while, so that a reading main thread fails the test rather than hangs it.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        released = true;
        // Without a reader waiting, nobody is let through, and the writer does not wait either.
        if (const int end = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK); end >= 0)
            ::close(end);
    });
    LinuxSystemEvents held(LinuxSystemEvents::Sources {
        connect(m_system, "held-system"), connect(m_session, "held-session"), ":none", pipe});
    int changes = 0;
    QObject::connect(&held, &SystemEvents::timeZoneChanged, [&] { ++changes; });
    QFile sibling(m_etc.filePath("adjtime"));
    ASSERT_TRUE(sibling.open(QIODevice::WriteOnly));
    sibling.write("0.0 0 0.0\n");
    sibling.close();
    runFor(300);
    EXPECT_FALSE(released) << "the main thread read the zone file";
    EXPECT_EQ(changes, 0);
    writer.join();
    ASSERT_TRUE(QFile::remove(pipe));
    ASSERT_TRUE(QFile::link(m_zones.filePath("Asia/Tokyo"), pipe));
    EXPECT_TRUE(waitUntil([&] { return changes == 1; }));
}

} // namespace
