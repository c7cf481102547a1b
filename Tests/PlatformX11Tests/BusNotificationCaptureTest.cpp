#include "Support/EventLoop.h"

#include "Platform/Linux/BusNotificationCapture.h"

#include "Support/ChildProcess.h"
#include "Support/GtkNotifications.h"
#include "Support/SessionBus.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::BusNotificationCapture;
using platform::CapturedNotification;
using platform::InstalledApplication;

namespace {

const InstalledApplication firefox {"org.mozilla.firefox", "Firefox", "/usr/share/applications/firefox.desktop"};
const InstalledApplication maps {"org.gnome.Maps", "Maps", "/usr/share/applications/org.gnome.Maps.desktop"};
const InstalledApplication notes {"org.example.Notes", "Notes", "/home/u/.local/share/applications/notes.desktop"};

// A private session bus with dunst serving notifications on it, and the capture under test.
class BusNotificationCaptureTest : public testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(
            &capture, &BusNotificationCapture::captured, [this](const CapturedNotification& n) { received.append(n); });
        QObject::connect(
            &capture, &BusNotificationCapture::runningChanged, [this](bool running) { changes.append(running); });
    }

    void startServer()
    {
        server
            = std::make_unique<testsupport::ChildProcess>(std::vector<std::string> {"dunst", "-config", "/dev/null"});
        ASSERT_TRUE(bus->waitForName(QStringLiteral("org.freedesktop.Notifications")));
    }

    // Starts the capture and waits for the bus's answer.
    bool startCapture()
    {
        const qsizetype before = changes.size();
        capture.start();
        EXPECT_EQ(changes.size(), before) << "answers later, never inside the call";
        return waitUntil([&] { return changes.size() > before; }) && changes.last() && capture.isRunning();
    }

    // Sends with notify-send and answers the id the server gave.
    quint32 send(const QStringList& arguments)
    {
        QProcess notifySend;
        notifySend.start("notify-send", QStringList {"--print-id"} + arguments);
        EXPECT_TRUE(notifySend.waitForFinished(10000));
        return notifySend.readAllStandardOutput().trimmed().toUInt();
    }

    std::optional<CapturedNotification> next()
    {
        if (!waitUntil([&] { return !received.isEmpty(); }))
            return std::nullopt;
        return received.takeFirst();
    }

    std::unique_ptr<testsupport::SessionBus> bus = std::make_unique<testsupport::SessionBus>();
    std::unique_ptr<testsupport::ChildProcess> server;
    // Installed entries by the names they answer to; a name is only ever a key here.
    QStringList lookedUp;
    BusNotificationCapture capture {[this](const QString& name) -> std::optional<InstalledApplication> {
        lookedUp.append(name);
        static const QHash<QString, InstalledApplication> installed {
            {"Firefox", firefox}, {"org.gnome.Maps", maps}, {"org.example.Notes", notes}};
        const auto found = installed.constFind(name);
        return found == installed.cend() ? std::nullopt : std::optional(*found);
    }};
    QList<CapturedNotification> received;
    QList<bool> changes;
};

TEST_F(BusNotificationCaptureTest, ANotificationArrivesWithItsSendersNameSummaryBodyAndId)
{
    startServer();
    ASSERT_TRUE(startCapture());

    const quint32 id = send({"--app-name=Firefox", "Download finished", "report.pdf is ready"});
    ASSERT_GT(id, 0u);
    const auto notification = next();
    ASSERT_TRUE(notification);
    EXPECT_EQ(*notification,
        (CapturedNotification {QStringLiteral("notify:%1").arg(id), false, "Firefox", firefox, "Download finished",
            "report.pdf is ready"}));
}

TEST_F(BusNotificationCaptureTest, TheSendersNamesOnlySelectAmongInstalledEntries)
{
    startServer();
    ASSERT_TRUE(startCapture());
    const struct {
        QStringList arguments;
        QString appName;
        std::optional<InstalledApplication> application;
    } cases[] = {
        {{"--app-name=../../x", "Hi"}, "../../x", std::nullopt},
        {{"--app-name=/usr/share/applications/firefox.desktop", "Hi"}, "/usr/share/applications/firefox.desktop",
            std::nullopt},
        {{"--app-name=Unknown App", "Hi"}, "Unknown App", std::nullopt},
        // The sender's desktop-entry hint is tried first, and is as much outside text as the name.
        {{"--app-name=Maps", "--hint=string:desktop-entry:org.gnome.Maps", "Hi"}, "Maps", maps},
        {{"--app-name=Firefox", "--hint=string:desktop-entry:../../firefox", "Hi"}, "Firefox", firefox},
        // As the notification portal hands on a sandboxed application's: no name, only the hint.
        {{"--app-name=", "--hint=string:desktop-entry:org.example.Notes", "Hi"}, "", notes},
    };
    for (const auto& c : cases) {
        send(c.arguments);
        const auto notification = next();
        ASSERT_TRUE(notification) << c.appName.toStdString();
        EXPECT_EQ(notification->appName, c.appName);
        EXPECT_EQ(notification->application, c.application) << c.appName.toStdString();
    }
    EXPECT_TRUE(lookedUp.contains("../../x"));
    EXPECT_TRUE(lookedUp.contains("../../firefox"));
}

TEST_F(BusNotificationCaptureTest, AReplacementNamesTheNotificationItReplaces)
{
    startServer();
    ASSERT_TRUE(startCapture());
    const quint32 id = send({"--app-name=Firefox", "Downloading", "10%"});
    const auto first = next();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->replaces);
    EXPECT_EQ(send({"--app-name=Firefox", "--replace-id=" + QString::number(id), "Downloading", "90%"}), id);
    const auto replaced = next();
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->replaces);
    EXPECT_EQ(replaced->key, first->key);
    EXPECT_EQ(replaced->body, "90%");
}

TEST_F(BusNotificationCaptureTest, TransientPopUpsAreNotCaptured)
{
    startServer();
    ASSERT_TRUE(startCapture());
    send({"--app-name=Volume", "--transient", "Volume", "40%"});
    send({"--app-name=Brightness", "--hint=boolean:transient:true", "Brightness", "80%"});
    send({"--app-name=Chat", "--hint=boolean:transient:false", "Ann", "see you"});
    const auto notification = next();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->appName, "Chat");
    runFor(300);
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(BusNotificationCaptureTest, MarkupInTheBodyBecomesPlainText)
{
    startServer();
    ASSERT_TRUE(startCapture());
    send({"--app-name=Firefox", "Mail", "<b>Ann</b> wrote: <i>see</i> <a href=\"https://x\">this</a> &amp; 1 &lt; 2"});
    const auto notification = next();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->body, "Ann wrote: see this & 1 < 2");
}

TEST_F(BusNotificationCaptureTest, AHugeSummaryAndBodyAreKeptToTheirFirstTenThousandCharacters)
{
    startServer();
    ASSERT_TRUE(startCapture());
    // Two-byte characters, so that a cut by bytes would split one.
    const QString summary = QString(12000, QChar(0x00E9));
    const QString body = QString(30000, u'x');
    send({"--app-name=Firefox", summary, body});
    const auto notification = next();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->summary, summary.left(10000));
    EXPECT_EQ(notification->body, body.left(10000));
}

TEST_F(BusNotificationCaptureTest, AServerTheBusStartsForTheFirstNotificationIsHeard)
{
    // No server runs yet: the bus starts one from its service file when the call arrives.
    ASSERT_TRUE(startCapture());
    const quint32 id = send({"--app-name=Firefox", "First of the session"});
    ASSERT_GT(id, 0u);
    const auto notification = next();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->key, QStringLiteral("notify:%1").arg(id));
}

TEST_F(BusNotificationCaptureTest, AGLibApplicationsNotificationsToGnomesServerAreHeard)
{
    testsupport::GtkNotificationServer gnome(bus->address());
    ASSERT_TRUE(gnome.owned());
    ASSERT_TRUE(startCapture());

    // GLib's own backend, as every GLib application sends on GNOME; the same id again replaces.
    ASSERT_TRUE(testsupport::sendAsGLibApplication("org.example.Notes",
        {{"sync", "Syncing", "3 notes left"}, {"sync", "Synced", "All notes are up to date"},
            {"share", "Shared", "Ann can edit “Plans”"}}));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 3; })) << received.size();
    ASSERT_EQ(gnome.received().size(), 3);
    const QString sync = QStringLiteral("gtk:org.example.Notes\nsync");
    EXPECT_EQ(received[0], (CapturedNotification {sync, true, "org.example.Notes", notes, "Syncing", "3 notes left"}));
    EXPECT_EQ(received[1].key, sync);
    EXPECT_EQ(received[1].body, "All notes are up to date");
    EXPECT_EQ(received[2].key, QStringLiteral("gtk:org.example.Notes\nshare"));
    EXPECT_EQ(received[2].body, QStringLiteral("Ann can edit “Plans”"));
}

TEST_F(BusNotificationCaptureTest, OnlyCallsToGnomesServerNameWhileItIsOwnedAreHeard)
{
    ASSERT_TRUE(startCapture());
    const auto call = [](const QString& destination, const QString& title) {
        QProcess gdbus;
        gdbus.start("gdbus",
            {"call", "--session", "--dest", destination, "--object-path", "/org/gtk/Notifications", "--method",
                "org.gtk.Notifications.AddNotification", "org.example.Notes", "n", "{'title': <'" + title + "'>}"});
        // The server answers from this thread's event loop.
        EXPECT_TRUE(waitUntil([&] { return gdbus.state() == QProcess::NotRunning; }));
    };
    // Where GNOME's server does not run, a call to its name reaches nobody, though the bus lets
    // monitors hear it.
    call("org.gtk.Notifications", "Before the server");
    auto gnome = std::make_unique<testsupport::GtkNotificationServer>(bus->address());
    ASSERT_TRUE(gnome->owned());
    // Neither a name that is not the server's, nor a call that names the owner itself, is kept.
    call("org.example.Impostor", "To no server");
    call(QStringLiteral(":1.999"), "To some peer");
    call("org.gtk.Notifications", "To the server");
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    gnome.reset();
    call("org.gtk.Notifications", "After the server");
    runFor(300);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().summary, "To the server");
}

TEST_F(BusNotificationCaptureTest, ABusThatCannotBeReachedOrGoesAwayEndsTheCapture)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    capture.start();
    ASSERT_TRUE(waitUntil([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(changes, QList<bool> {false});
    EXPECT_FALSE(capture.isRunning());

    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    ASSERT_TRUE(startCapture());
    bus.reset();
    ASSERT_TRUE(waitUntil([&] { return !capture.isRunning(); }));
    EXPECT_EQ(changes, (QList<bool> {false, true, false}));
}

TEST_F(BusNotificationCaptureTest, StoppingEndsTheCapture)
{
    startServer();
    ASSERT_TRUE(startCapture());
    capture.stop();
    EXPECT_FALSE(capture.isRunning());
    EXPECT_EQ(changes, (QList<bool> {true, false}));
    send({"--app-name=Firefox", "After stop"});
    runFor(300);
    EXPECT_TRUE(received.isEmpty());
}

// A stop while the bus is still letting the capture in ends that start: it never reports running,
// and the connection that arrives afterwards is closed rather than listened on.
TEST_F(BusNotificationCaptureTest, AStopBeforeTheBusAnsweredEndsTheStart)
{
    startServer();
    capture.start();
    capture.stop();
    runFor(500);
    EXPECT_FALSE(capture.isRunning());
    EXPECT_TRUE(changes.isEmpty());
    send({"--app-name=Firefox", "After stop"});
    runFor(300);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(startCapture()) << "a later start still listens";
}

TEST(BusNotificationCapture, PlainTextKeepsWhatIsNotMarkup)
{
    const struct {
        const char* body;
        const char* text;
    } cases[] = {
        {"a < b and c > d", "a < b and c > d"},
        {"<B>loud</B> <u>under</u>", "loud under"},
        {"<img src=\"x.png\" alt=\"pic\"/>caption", "caption"},
        {"&#65;&#x42;&unknown; &amp;amp;", "AB&unknown; &amp;"},
        {"&#0; &#xD800; &#1114112;", "&#0; &#xD800; &#1114112;"},
        {"line one\nline two", "line one\nline two"},
        {"<script>x</script>", "<script>x</script>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BusNotificationCapture::plainText(QString::fromUtf8(c.body)), QString::fromUtf8(c.text)) << c.body;
}

} // namespace
