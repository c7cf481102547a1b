// The music tab as a screen reader on the desktop reads it: a Tavrin window in a peer process, read
// back over a private AT-SPI bus, names, roles, the position's value and its actions included.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/NowPlaying/MusicTab.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "OstrelTests/ModelFixture.h"
#include "Platform/Linux/AtspiAccessibility.h"
#include "Platform/Linux/TerminationSignals.h"
#include "Support/AccessibilityBus.h"
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"
#include "ViewKit/HostingWindow.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTimer>

#include <csignal>
#include <iostream>

using platform::AccessibleElement;

namespace {

// The peer: the music tab of a real model with a paused track 20 s into 3 minutes, in a window of
// its own. Prints "ready" once shown; ending it quits it cleanly.
class MusicTabPeer : public modeltest::ModelTest { };

TEST_F(MusicTabPeer, DISABLED_ShowsTheMusicTab)
{
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, qApp, &QCoreApplication::quit);
    std::signal(SIGPIPE, SIG_IGN);
    build();
    model->nowPlaying().received(R"({"type":"track","title":"Harbour Lights","artist":"Mira Vale","album":"Tides",)"
                                 R"("duration":180,"elapsed":20,"rate":1,"playing":false})"
                                 "\n");
    viewkit::HostingWindow window([this] { return viewkit::View(ostrel::MusicTab {*model}); },
        viewkit::WindowOptions {.title = QStringLiteral("Music")});
    window.resize(640, 280);
    window.show();
    // The bridge learns who listens once the window is up.
    QTimer::singleShot(800, [] { std::cout << "ready" << std::endl; });
    qApp->exec();
}

// What the platform's reader does not ask: role names, values and actions, on the same bus.
class AtspiProbe {
public:
    AtspiProbe()
        : m_bus(QDBusConnection::connectToBus(address(), QStringLiteral("atspi-probe")))
    {
    }
    ~AtspiProbe() { QDBusConnection::disconnectFromBus(QStringLiteral("atspi-probe")); }

    qint64 processOf(const AccessibleElement& element)
    {
        return m_bus.interface()->servicePid(element.application).value();
    }
    QString roleName(const AccessibleElement& element)
    {
        return call(element, "org.a11y.atspi.Accessible", "GetRoleName").arguments().value(0).toString();
    }
    std::optional<double> value(const AccessibleElement& element, const char* name)
    {
        const QDBusMessage reply = call(element, "org.freedesktop.DBus.Properties", "Get",
            {QStringLiteral("org.a11y.atspi.Value"), QString::fromLatin1(name)});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return std::nullopt;
        return reply.arguments().value(0).value<QDBusVariant>().variant().toDouble();
    }
    QStringList actions(const AccessibleElement& element)
    {
        const QDBusMessage reply = call(element, "org.a11y.atspi.Action", "GetActions");
        QStringList names;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return names;
        const auto argument = reply.arguments().value(0).value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            QString name, description, keys;
            argument.beginStructure();
            argument >> name >> description >> keys;
            argument.endStructure();
            names << name;
        }
        argument.endArray();
        return names;
    }
    bool doAction(const AccessibleElement& element, int index)
    {
        return call(element, "org.a11y.atspi.Action", "DoAction", {index}).arguments().value(0).toBool();
    }

private:
    static QString address()
    {
        const QDBusReply<QString> reply
            = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        return reply.value();
    }
    QDBusMessage call(
        const AccessibleElement& element, const char* interface, const char* method, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            element.application, element.path, QString::fromLatin1(interface), QString::fromLatin1(method));
        message.setArguments(arguments);
        return m_bus.call(message, QDBus::Block, 5000);
    }

    QDBusConnection m_bus;
};

class MusicTabOverAtspi : public testing::Test {
protected:
    // The peer's application on the bus, once the registry knows it.
    std::optional<AccessibleElement> application()
    {
        const AccessibleElement desktop {
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
        for (const AccessibleElement& app : reader.children(desktop))
            if (probe.processOf(app) == peer->pid())
                return app;
        return std::nullopt;
    }
    // Every named element under `element`, depth first, as "role name: name".
    QList<std::pair<QString, AccessibleElement>> named(const AccessibleElement& element)
    {
        QList<std::pair<QString, AccessibleElement>> found;
        for (const AccessibleElement& child : reader.children(element)) {
            const QString name = reader.title(child);
            if (!name.isEmpty())
                found.append({probe.roleName(child) + QStringLiteral(": ") + name, child});
            found += named(child);
        }
        return found;
    }
    std::optional<AccessibleElement> find(const AccessibleElement& root, const QString& line)
    {
        for (const auto& [description, element] : named(root))
            if (description == line)
                return element;
        return std::nullopt;
    }

    testsupport::SessionBus bus;
    testsupport::AccessibilityBus accessibilityBus {bus};
    platform::AtspiAccessibility reader;
    AtspiProbe probe;
    std::unique_ptr<testsupport::ChildProcess> peer;
};

TEST_F(MusicTabOverAtspi, TheTabReadsAsTextsButtonsAndAPositionThatStepsFifteenSeconds)
{
    ASSERT_TRUE(reader.isAvailable());
    peer = testsupport::startThisTest(
        "MusicTabPeer.*", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", "GSETTINGS_BACKEND=memory"});
    while (peer->readLine(30000) != "ready") { }
    std::optional<AccessibleElement> app;
    ASSERT_TRUE(waitUntil([&] { return (app = application()).has_value(); }));

    QStringList lines;
    for (const auto& [description, element] : named(*app))
        lines << description;
    for (const char* expected : {"label: Harbour Lights", "label: Mira Vale · Tides", "label: Now playing",
             "slider: Position 0:20 of 3:00", "push button: Previous", "push button: Play", "push button: Next"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected)))
            << expected << " in " << lines.join(" | ").toStdString();

    const std::optional<AccessibleElement> position = find(*app, QStringLiteral("slider: Position 0:20 of 3:00"));
    ASSERT_TRUE(position);
    EXPECT_EQ(probe.value(*position, "CurrentValue"), 20);
    EXPECT_EQ(probe.value(*position, "MinimumValue"), 0);
    EXPECT_EQ(probe.value(*position, "MaximumValue"), 180);
    EXPECT_EQ(probe.value(*position, "MinimumIncrement"), 15);
    const QStringList actions = probe.actions(*position);
    ASSERT_EQ(actions.size(), 2) << actions.join(", ").toStdString();

    // Stepping up over the bus seeks the peer's track; the same element reads the new position.
    EXPECT_TRUE(probe.doAction(*position, 0));
    EXPECT_TRUE(waitUntil([&] { return probe.value(*position, "CurrentValue") == 35; }));
    EXPECT_EQ(reader.title(*position), QStringLiteral("Position 0:35 of 3:00"));
    EXPECT_TRUE(probe.doAction(*position, 1));
    EXPECT_TRUE(waitUntil([&] { return probe.value(*position, "CurrentValue") == 20; }));

    const std::optional<AccessibleElement> play = find(*app, QStringLiteral("push button: Play"));
    ASSERT_TRUE(play);
    EXPECT_TRUE(probe.doAction(*play, 0));
    EXPECT_TRUE(waitUntil([&] { return find(*app, QStringLiteral("push button: Pause")).has_value(); }));
}

} // namespace
