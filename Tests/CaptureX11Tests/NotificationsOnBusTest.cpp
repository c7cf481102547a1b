// Notifications sent with notify-send to a real notification server (dunst), and by GLib
// applications to GNOME's server, on a private session bus, heard by the bus capture, kept by the
// real model and shown by the real tab.
#include "Ostrel/Features/Notifications/NotificationBannerWatcher.h"
#include "Ostrel/Features/Notifications/NotificationRow.h"
#include "Ostrel/Features/Notifications/NotificationsTab.h"
#include "OstrelTests/ModelFixture.h"
#include "Platform/Linux/BusNotificationCapture.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"

#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/GtkNotifications.h"
#include "Support/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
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
        EXPECT_TRUE(bus->waitForName(serverName));
        watcher.start();
        EXPECT_TRUE(waitUntil([&] { return capture.isRunning(); }));
    }

    // An application installed here, with its entry file.
    platform::InstalledApplication install(const QString& id, const QString& name)
    {
        const platform::InstalledApplication application {id, name, home.filePath(id + ".desktop")};
        QFile(application.path).open(QIODevice::WriteOnly);
        platform.workspace.installed.append(application);
        return application;
    }

    void send(const QStringList& arguments)
    {
        QProcess notifySend;
        notifySend.start("notify-send", arguments);
        ASSERT_TRUE(notifySend.waitForFinished(10000));
        ASSERT_EQ(notifySend.exitCode(), 0) << notifySend.readAllStandardError().toStdString();
    }

    QList<NotificationRecord> rows(const std::optional<QString>& app = std::nullopt, const QString& matching = {})
    {
        const ostrel::Calendar calendar = clock.calendar();
        return model->notificationStore().notifications(
            day().startDate(calendar), day().endDate(calendar), app, matching);
    }

    bool waitForRows(qsizetype count)
    {
        return waitUntil([&] { return rows().size() >= count; });
    }

    std::unique_ptr<testsupport::SessionBus> bus = std::make_unique<testsupport::SessionBus>();
    std::unique_ptr<testsupport::ChildProcess> server;
    // Sender names only ever select among installed entries, by id or name.
    platform::BusNotificationCapture capture {
        [this](const QString& name) -> std::optional<platform::InstalledApplication> {
            for (const platform::InstalledApplication& installed : platform.workspace.installed) {
                if (installed.identifier.compare(name, Qt::CaseInsensitive) == 0
                    || installed.name.compare(name, Qt::CaseInsensitive) == 0)
                    return installed;
            }
            return std::nullopt;
        }};
    ostrel::NotificationBannerWatcher watcher {capture, [this](const ostrel::NotificationBannerWatcher::Shown& shown) {
                                                   model->notificationShown(
                                                       shown.banner, shown.bundlePath, shown.replaces);
                                               }};
};

TEST_F(NotificationsOnBusTest, EachSentNotificationIsOneRowInTheTab)
{
    for (int i = 0; i < 2; ++i)
        send({"-a", "Bank", "Login", "Your code is <b>482913</b>"});
    send({"-a", "Chat", "Ann", "see you & bye"});
    // The server answers each call before the next is sent, and the capture hears them in order.
    ASSERT_TRUE(waitUntil([&] { return !rows("Chat").isEmpty(); }));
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
    // The tab lists what it read on the model's pool.
    const auto find = [&](const char* name) {
        driver.root();
        settleDayReads();
        driver.wait(0);
        return driver.find(name);
    };
    EXPECT_NE(find("3 from 2 apps"), nullptr);
    EXPECT_NE(driver.find("Last hour"), nullptr);
    EXPECT_NE(driver.find("Copy code 482913"), nullptr);
    driver.tap(*driver.find("Chat"));
    EXPECT_EQ(find("Copy code 482913"), nullptr);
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
    QDBusConnection peer = QDBusConnection::connectToBus(bus->address(), "impostor");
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
    ASSERT_TRUE(waitUntil([&] { return !rows(std::nullopt, "Real login").isEmpty(); }));
    QStringList titles;
    for (const NotificationRecord& record : rows())
        titles.append(record.title.value_or(QString()));
    titles.sort();
    EXPECT_EQ(titles, (QStringList {"Real login", "Real, unanswered"}));
    QDBusConnection::disconnectFromBus("impostor");
}

TEST_F(NotificationsOnBusTest, ReplacedNotificationsUpdateTheirRowAndTransientOnesAreNotKept)
{
    QProcess notifySend;
    notifySend.start("notify-send", {"--print-id", "-a", "Files", "Copying", "10%"});
    ASSERT_TRUE(notifySend.waitForFinished(10000));
    const QString id = QString::fromUtf8(notifySend.readAllStandardOutput().trimmed());
    ASSERT_TRUE(waitForRows(1));
    send({"-a", "Volume", "--transient", "Volume", "40%"});
    send({"-a", "Files", "--replace-id=" + id, "Copied", "3 files to Documents"});
    ASSERT_TRUE(waitUntil([&] { return !rows(std::nullopt, "Copied").isEmpty(); }));
    send({"-a", "Chat", "Ann", "see you"});
    ASSERT_TRUE(waitForRows(2));
    runFor(300);
    const QList<NotificationRecord> kept = rows();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(rows("Files").first().body, "3 files to Documents");
    EXPECT_TRUE(rows("Volume").isEmpty());
}

TEST_F(NotificationsOnBusTest, GLibApplicationsAndSandboxedOnesOnGnomeAreKeptUnderTheirApplication)
{
    testsupport::GtkNotificationServer gnome(bus->address());
    ASSERT_TRUE(gnome.owned());
    const platform::InstalledApplication notes = install("org.example.Notes", "Notes");
    const platform::InstalledApplication sandboxed = install("org.example.Sandboxed", "Sandboxed Sketches");

    // A GLib application on GNOME; sending under the same id again replaces its notification.
    ASSERT_TRUE(testsupport::sendAsGLibApplication(
        "org.example.Notes", {{"sync", "Syncing", "3 notes left"}, {"sync", "Synced", "All notes are up to date"}}));
    // The notification portal hands on a sandboxed application's notification in the same way on
    // GNOME, under the application's id; where no GNOME server runs, it goes to the other server
    // with no name and the application's id as the desktop-entry hint.
    QProcess gdbus;
    gdbus.start("gdbus",
        {"call", "--session", "--dest", "org.gtk.Notifications", "--object-path", "/org/gtk/Notifications", "--method",
            "org.gtk.Notifications.AddNotification", "org.example.Sandboxed", "export",
            "{'title': <'Exported'>, 'body': <'poster.png is ready'>}"});
    ASSERT_TRUE(waitUntil([&] { return gdbus.state() == QProcess::NotRunning; }));
    send({"-a", "", "--hint=string:desktop-entry:org.example.Sandboxed", "Saved", "sketch.kra"});
    ASSERT_TRUE(waitForRows(3));
    runFor(300);

    ASSERT_EQ(rows().size(), 3);
    const QList<NotificationRecord> fromNotes = rows("Notes");
    ASSERT_EQ(fromNotes.size(), 1);
    EXPECT_EQ(fromNotes.first().title, "Synced");
    EXPECT_EQ(fromNotes.first().bundlePath, notes.path);
    const QList<NotificationRecord> fromSandbox = rows("Sandboxed Sketches");
    ASSERT_EQ(fromSandbox.size(), 2);
    for (const NotificationRecord& record : fromSandbox) {
        EXPECT_EQ(record.bundlePath, sandboxed.path);
        EXPECT_TRUE(ostrel::NotificationRow::open(*model, record));
    }
    EXPECT_EQ(platform.workspace.opened.last(), QUrl::fromLocalFile(sandboxed.path));
}

TEST_F(NotificationsOnBusTest, CaptureComesBackWithTheSessionBus)
{
    QList<bool> downs;
    watcher.onDownChanged = [&](bool down) { downs.append(down); };
    send({"-a", "Bank", "Before"});
    ASSERT_TRUE(waitForRows(1));

    // The bus goes away and another takes its place.
    server.reset();
    bus.reset();
    bus = std::make_unique<testsupport::SessionBus>();
    server = std::make_unique<testsupport::ChildProcess>(std::vector<std::string> {"dunst", "-config", "/dev/null"});
    ASSERT_TRUE(bus->waitForName(serverName));
    ASSERT_TRUE(waitUntil([&] { return capture.isRunning(); }));
    EXPECT_EQ(downs, (QList<bool> {true, false}));
    send({"-a", "Bank", "After"});
    ASSERT_TRUE(waitForRows(2));
}

} // namespace
