#include "Support/EventLoop.h"

#include "Platform/Linux/BusNotificationCapture.h"

#include "Support/ChildProcess.h"
#include "Support/SessionBus.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::BusNotificationCapture;
using platform::CapturedNotification;

namespace {

// A private session bus with dunst serving notifications on it, and the capture under test.
class BusNotificationCaptureTest : public testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(
            &capture, &BusNotificationCapture::captured, [this](const CapturedNotification& n) { received.append(n); });
    }

    void startServer()
    {
        server
            = std::make_unique<testsupport::ChildProcess>(std::vector<std::string> {"dunst", "-config", "/dev/null"});
        ASSERT_TRUE(bus.waitForName(QStringLiteral("org.freedesktop.Notifications")));
    }

    // Sends with notify-send and answers the id the server gave.
    quint32 send(const QStringList& arguments)
    {
        QProcess notifySend;
        notifySend.start("notify-send", QStringList {"--print-id"} + arguments);
        EXPECT_TRUE(notifySend.waitForFinished(10000));
        return notifySend.readAllStandardOutput().trimmed().toUInt();
    }

    // Starts the capture and waits for the bus's answer: whether it listens.
    bool started()
    {
        std::optional<bool> listening;
        capture.start([&](bool answer) { listening = answer; });
        EXPECT_FALSE(listening) << "answers later, never inside the call";
        return waitUntil([&] { return listening.has_value(); }) && *listening && capture.isRunning();
    }

    std::optional<CapturedNotification> next()
    {
        if (!waitUntil([&] { return !received.isEmpty(); }))
            return std::nullopt;
        return received.takeFirst();
    }

    testsupport::SessionBus bus;
    std::unique_ptr<testsupport::ChildProcess> server;
    // Installed entries by the names they answer to; a name is only ever a key here.
    QStringList lookedUp;
    BusNotificationCapture capture {[this](const QString& name) {
        lookedUp.append(name);
        static const QHash<QString, QString> installed {{"Firefox", "firefox"}, {"org.gnome.Maps", "org.gnome.Maps"}};
        return installed.value(name);
    }};
    QList<CapturedNotification> received;
};

TEST_F(BusNotificationCaptureTest, ANotificationArrivesWithItsSendersNameSummaryBodyAndId)
{
    startServer();
    ASSERT_TRUE(started());
    EXPECT_TRUE(capture.isRunning());

    const quint32 id = send({"--app-name=Firefox", "Download finished", "report.pdf is ready"});
    ASSERT_GT(id, 0u);
    const auto notification = next();
    ASSERT_TRUE(notification);
    EXPECT_EQ(
        *notification, (CapturedNotification {id, "Firefox", "firefox", "Download finished", "report.pdf is ready"}));
}

TEST_F(BusNotificationCaptureTest, TheSendersNameOnlySelectsAmongInstalledEntries)
{
    startServer();
    ASSERT_TRUE(started());
    const struct {
        QStringList arguments;
        QString appName;
        QString desktopEntryId;
    } cases[] = {
        {{"--app-name=../../x", "Hi"}, "../../x", ""},
        {{"--app-name=/usr/share/applications/firefox.desktop", "Hi"}, "/usr/share/applications/firefox.desktop", ""},
        {{"--app-name=Unknown App", "Hi"}, "Unknown App", ""},
        // The sender's desktop-entry hint is tried first, and is as much outside text as the name.
        {{"--app-name=Maps", "--hint=string:desktop-entry:org.gnome.Maps", "Hi"}, "Maps", "org.gnome.Maps"},
        {{"--app-name=Firefox", "--hint=string:desktop-entry:../../firefox", "Hi"}, "Firefox", "firefox"},
    };
    for (const auto& c : cases) {
        send(c.arguments);
        const auto notification = next();
        ASSERT_TRUE(notification) << c.appName.toStdString();
        EXPECT_EQ(notification->appName, c.appName);
        EXPECT_EQ(notification->desktopEntryId, c.desktopEntryId) << c.appName.toStdString();
    }
    EXPECT_TRUE(lookedUp.contains("../../x"));
    EXPECT_TRUE(lookedUp.contains("../../firefox"));
}

TEST_F(BusNotificationCaptureTest, AReplacedNotificationKeepsItsId)
{
    startServer();
    ASSERT_TRUE(started());
    const quint32 id = send({"--app-name=Firefox", "Downloading", "10%"});
    ASSERT_EQ(next()->id, id);
    EXPECT_EQ(send({"--app-name=Firefox", "--replace-id=" + QString::number(id), "Downloading", "90%"}), id);
    const auto replaced = next();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->id, id);
    EXPECT_EQ(replaced->body, "90%");
}

TEST_F(BusNotificationCaptureTest, MarkupInTheBodyBecomesPlainText)
{
    startServer();
    ASSERT_TRUE(started());
    send({"--app-name=Firefox", "Mail", "<b>Ann</b> wrote: <i>see</i> <a href=\"https://x\">this</a> &amp; 1 &lt; 2"});
    const auto notification = next();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->body, "Ann wrote: see this & 1 < 2");
}

TEST_F(BusNotificationCaptureTest, AServerTheBusStartsForTheFirstNotificationIsHeard)
{
    // No server runs yet: the bus starts one from its service file when the call arrives.
    ASSERT_TRUE(started());
    const quint32 id = send({"--app-name=Firefox", "First of the session"});
    ASSERT_GT(id, 0u);
    const auto notification = next();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->id, id);
}

TEST_F(BusNotificationCaptureTest, StoppingEndsTheCapture)
{
    startServer();
    ASSERT_TRUE(started());
    capture.stop();
    EXPECT_FALSE(capture.isRunning());
    send({"--app-name=Firefox", "After stop"});
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(received.isEmpty());
}

// A stop while the bus is still letting the capture in ends that start: it answers no, and the
// connection that arrives afterwards is closed rather than listened on.
TEST_F(BusNotificationCaptureTest, AStopBeforeTheBusAnsweredEndsTheStart)
{
    startServer();
    std::optional<bool> listening;
    capture.start([&](bool answer) { listening = answer; });
    capture.stop();
    EXPECT_EQ(listening, false);
    waitUntil([] { return false; }, 500);
    EXPECT_FALSE(capture.isRunning());
    send({"--app-name=Firefox", "After stop"});
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(started()) << "a later start still listens";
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
