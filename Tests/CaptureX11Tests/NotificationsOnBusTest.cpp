// Notifications sent with notify-send to a real notification server (dunst) on a private session
// bus, heard by the bus capture, kept by the real model and shown by the real tab.
#include "Ostrel/Features/Notifications/NotificationBannerWatcher.h"
#include "Ostrel/Features/Notifications/NotificationRow.h"
#include "Ostrel/Features/Notifications/NotificationsTab.h"
#include "OstrelTests/ModelFixture.h"
#include "Platform/Linux/BusNotificationCapture.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"

#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>

namespace {

using namespace modeltest;
using ostrel::NotificationRecord;

constexpr const char* serverName = "org.freedesktop.Notifications";
constexpr const char* serverPath = "/org/freedesktop/Notifications";

// A peer that answers Notify calls as a server would, without owning the server's name.
class Impostor : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Notify"))
            return false;
        ++calls;
        connection.send(message.createReply(QVariant::fromValue(77u)));
        return true;
    }
    // Notify calls it took.
    int calls = 0;
};

QDBusMessage notifyCall(const QString& destination, const QString& app, const QString& summary)
{
    QDBusMessage call = QDBusMessage::createMethodCall(destination, serverPath, serverName, "Notify");
    call << app << 0u << QString() << summary << QString() << QStringList() << QVariantMap() << -1;
    return call;
}

class NotificationsOnBusTest : public ModelTest {
protected:
    NotificationsOnBusTest()
    {
        build().start();
        server
            = std::make_unique<testsupport::ChildProcess>(std::vector<std::string> {"dunst", "-config", "/dev/null"});
        EXPECT_TRUE(bus.waitForName(serverName));
        bool listening = false;
        watcher.start([&](bool answer) { listening = answer; });
        EXPECT_TRUE(waitUntil([&] { return listening; }));
    }

    void send(const QStringList& arguments)
    {
        QProcess notifySend;
        notifySend.start("notify-send", arguments);
        ASSERT_TRUE(notifySend.waitForFinished(10000));
        ASSERT_EQ(notifySend.exitCode(), 0) << notifySend.readAllStandardError().toStdString();
    }

    QList<NotificationRecord> rows() { return model->notifications(day(), std::nullopt, {}); }

    bool waitForRows(qsizetype count)
    {
        return waitUntil([&] { return rows().size() >= count; });
    }

    testsupport::SessionBus bus;
    std::unique_ptr<testsupport::ChildProcess> server;
    // Sender names only ever select among installed entries; none is installed here.
    platform::BusNotificationCapture capture {[](const QString&) { return QString(); }};
    ostrel::NotificationBannerWatcher watcher {
        capture, [this](const ostrel::CapturedBanner& banner) { model->notificationShown(banner); }};
};

TEST_F(NotificationsOnBusTest, EachSentNotificationIsOneRowInTheTab)
{
    for (int i = 0; i < 2; ++i)
        send({"-a", "Bank", "Login", "Your code is <b>482913</b>"});
    send({"-a", "Chat", "Ann", "see you & bye"});
    // The server answers each call before the next is sent, and the capture hears them in order.
    ASSERT_TRUE(waitUntil([&] { return !model->notifications(day(), "Chat", {}).isEmpty(); }));
    const QList<NotificationRecord> kept = rows();
    ASSERT_EQ(kept.size(), 3) << "each call once; identical calls are two rows";
    for (const NotificationRecord& record : kept) {
        if (record.appName == "Bank") {
            EXPECT_EQ(record.title, "Login");
            EXPECT_EQ(record.body, "Your code is 482913");
            EXPECT_EQ(record.code(), "482913");
        } else {
            EXPECT_EQ(record.appName, "Chat");
            EXPECT_EQ(record.body, "see you & bye");
        }
    }

    viewkit::HostingView view([this] { return viewkit::View(ostrel::NotificationsTab {*model}); });
    view.resize(780, 420);
    view.show();
    view.layoutNow();
    viewkit::ViewDriver driver(view);
    EXPECT_NE(driver.find("3 from 2 apps"), nullptr);
    EXPECT_NE(driver.find("Last hour"), nullptr);
    EXPECT_NE(driver.find("Copy code 482913"), nullptr);
    driver.tap(*driver.find("Chat"));
    EXPECT_EQ(driver.find("Copy code 482913"), nullptr);
    EXPECT_NE(driver.find("see you & bye"), nullptr);
}

TEST_F(NotificationsOnBusTest, AHostileSenderNameGivesNothingToLaunch)
{
    platform.workspace.installed = {{"org.gnome.Nautilus", "Files", home.filePath("org.gnome.Nautilus.desktop")}};
    for (const char* name :
        {"../../../usr/bin/xterm", "/usr/share/applications/org.gnome.Nautilus.desktop", "Files; rm -rf ~"})
        send({"-a", name, "Hello"});
    ASSERT_TRUE(waitForRows(3));
    for (const NotificationRecord& record : rows()) {
        EXPECT_EQ(record.bundlePath, std::nullopt) << record.appName.toStdString();
        EXPECT_FALSE(ostrel::NotificationRow::open(*model, record));
    }
    EXPECT_TRUE(platform.workspace.opened.isEmpty());
}

TEST_F(NotificationsOnBusTest, OnlyCallsToTheServersNameAreKept)
{
    QDBusConnection peer = QDBusConnection::connectToBus(bus.address(), "impostor");
    ASSERT_TRUE(peer.isConnected());
    Impostor impostor;
    ASSERT_TRUE(peer.registerVirtualObject(serverPath, &impostor));
    ASSERT_TRUE(peer.registerService("org.example.Impostor"));

    // Answered by a peer that is not the server: with a reply, and without one.
    QProcess gdbus;
    gdbus.start("gdbus",
        {"call", "--session", "--dest", "org.example.Impostor", "--object-path", serverPath, "--method",
            "org.freedesktop.Notifications.Notify", "'Bank'", "uint32 0", "''", "'Fake login'", "'code 111111'",
            "@as []", "@a{sv} {}", "int32 -1"});
    // The impostor answers from this thread's event loop.
    ASSERT_TRUE(waitUntil([&] { return gdbus.state() == QProcess::NotRunning; }));
    EXPECT_EQ(gdbus.readAllStandardOutput().trimmed(), "(uint32 77,)") << gdbus.readAllStandardError().toStdString();
    EXPECT_TRUE(peer.send(notifyCall("org.example.Impostor", "Bank", "Fake, unanswered")));
    EXPECT_TRUE(peer.send(notifyCall(peer.baseService(), "Bank", "Fake, to itself")));
    ASSERT_TRUE(waitUntil([&] { return impostor.calls == 3; })) << impostor.calls;

    // The same peer calling the server itself is heard, answered or not.
    EXPECT_TRUE(peer.send(notifyCall(serverName, "Bank", "Real, unanswered")));
    send({"-a", "Bank", "Real login"});
    ASSERT_TRUE(waitUntil([&] { return !model->notifications(day(), std::nullopt, "Real login").isEmpty(); }));
    QStringList titles;
    for (const NotificationRecord& record : rows())
        titles.append(record.title.value_or(QString()));
    titles.sort();
    EXPECT_EQ(titles, (QStringList {"Real login", "Real, unanswered"}));
    QDBusConnection::disconnectFromBus("impostor");
}

} // namespace
