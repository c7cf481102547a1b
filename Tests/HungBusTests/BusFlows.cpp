#include "HungBusTests/BusFlows.h"

#include "MainWindowTests/MainWindowTesting.h"
#include "NowPlayingTests/MpvPlayer.h"
#include "PlatformX11Tests/TextFieldPeer.h"
#include "Support/AccessibilityBus.h"
#include "Support/DataServer.h"
#include "Support/EventLoop.h"
#include "Support/LongestStall.h"
#include "Support/ModelStack.h"
#include "Support/PulseServer.h"
#include "Support/SessionBus.h"
#include "Support/SilentService.h"

#include "Ostrel/Features/Actions/ActionRunner.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Notifications/NotificationBannerWatcher.h"
#include "Ostrel/Features/Notifications/NotificationNotice.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Linux/AtspiAccessibility.h"
#include "Platform/Linux/BusNotificationCapture.h"
#include "Platform/Linux/CurrentSessionBus.h"
#include "Platform/Linux/LinuxPermissionProbe.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/Testing/FakePlatform.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <optional>

using namespace ostrel;
using platform::PlatformServices;
using testsupport::LongestStall;

namespace busflows {

namespace {

// A process stopped while this lives: it takes calls and answers none.
class Stopped {
public:
    explicit Stopped(pid_t pid)
        : m_pid(pid)
    {
        ::kill(m_pid, SIGSTOP);
    }
    ~Stopped() { ::kill(m_pid, SIGCONT); }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;

private:
    pid_t m_pid;
};

// A model on a database in a temporary home and the platform's fakes, with the real Linux services
// the flows ask in their place: the accessibility bus, the address book, the media players, the
// notification monitor and the permission probe.
struct Model : testsupport::ModelStack<> {
    Model()
        : ModelStack(parts())
    {
        buildModel();
    }

    static PlatformServices::Parts parts()
    {
        PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
        parts.accessibility = [] { return std::make_unique<platform::AtspiAccessibility>(); };
        parts.contacts = &platform::makeLinuxContacts;
        platform::addMprisPlayers(parts, platform::currentSessionBus());
        parts.notificationCapture = [] {
            return std::make_unique<platform::BusNotificationCapture>(
                [](const QString&) { return std::optional<platform::InstalledApplication>(); });
        };
        parts.permissionProbe
            = [] { return std::make_unique<platform::LinuxPermissionProbe>(platform::PulseConnection::shared()); };
        return parts;
    }

    template <typename Fake, typename Service>
    static Fake& fake(Service& service)
    {
        return static_cast<Fake&>(service);
    }

    ActionRunner::Dependencies actions() const
    {
        return ActionRunner::Dependencies::of(services, clock, delays, model->http(), [] { return EmailApp::mail; });
    }

    mutable ManualDelayedSteps delays;
};

// Waits until the accessibility service has seen an element take the focus.
bool followsTheFocus(PlatformServices& platform)
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        auto focused = std::make_shared<std::optional<bool>>();
        platform.accessibility().ask(
            [](platform::Accessibility& service) { return service.focusedElement().has_value(); },
            [focused](bool seen) { *focused = seen; });
        if (waitUntil([&] { return focused->has_value(); }) && **focused)
            return true;
        runFor(100);
    }
    return false;
}

// Another application with a text field ("hello brave world", "brave" selected) focused, on the
// accessibility bus.
std::unique_ptr<testsupport::ChildProcess> textFieldPeer(PlatformServices& platform)
{
    // The service follows the focus from the events it registers for as it starts.
    (void)platform.accessibility();
    auto peer = startTextFieldPeer("field");
    if (!followsTheFocus(platform))
        throw std::runtime_error("the accessibility service never saw the peer's focus");
    return peer;
}

// A browser the workspace reports in front.
void putABrowserInFront(Model& m)
{
    auto& workspace = Model::fake<platform::FakeWorkspace>(m.services.workspace());
    const platform::RunningApplication firefox {
        4242, QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"), {}, true};
    workspace.launch(firefox);
    workspace.activate(firefox);
}

void startDataServer(std::optional<testsupport::DataServer>& server, const testsupport::SessionBus& bus,
    const testsupport::PrivateHome& folders)
{
    server.emplace(bus, folders.filePath("data-server.log"));
    if (!server->isUp())
        throw Unavailable(
            "evolution-data-server did not start on the private bus; it printed:\n" + server->log().toStdString());
}

// Runs `command` to its end, moving the model's delays along as its steps need them.
ActionOutcome runToTheEnd(Model& m, ActionRunner& runner, const VoiceCommand& command, int timeoutMs)
{
    auto outcome = std::make_shared<std::optional<ActionOutcome>>();
    runner.run(command, [outcome](const ActionOutcome& done) { *outcome = done; });
    waitUntil(
        [&] {
            if (m.delays.pendingCount() > 0)
                m.delays.advance(1);
            return outcome->has_value();
        },
        timeoutMs);
    return outcome->value_or(ActionOutcome {QStringLiteral("<never finished>"), std::nullopt, {}, false});
}

// Holds the talk key on `assistant`, says `heard` and lets go.
void hold(VoiceAssistant& assistant, platform::FakeSpeechEngine& engine, const QString& heard)
{
    assistant.keyDown();
    assistant.begin();
    platform::FakeRecognitionRequest& session = *engine.sessions.back();
    session.send({heard, false, {}});
    QCoreApplication::sendPostedEvents();
    assistant.end();
    session.send({heard, true, {}});
}

} // namespace

Run contactsRow(Services services)
{
    const testsupport::PrivateHome folders;
    const testsupport::SessionBus bus;
    std::optional<testsupport::DataServer> server;
    if (services == Services::answering)
        startDataServer(server, bus, folders);
    Model m;
    m.model->updateSettings([](AppSettings& s) { s.aiProvider = AIProvider::custom; });
    m.model->appPage = AppPage::notch;
    std::optional<testsupport::SilentService> book;
    if (services == Services::hung)
        book.emplace(QStringList {QStringLiteral("org.gnome.evolution.dataserver.Sources5")});

    StoredUserDefaults stored(m.services.userDefaults());
    viewkit::StoredDefaults* defaults = &stored;
    AppModel* model = m.model.get();
    mainwindowtest::Shown shown(
        [model, defaults] {
            return viewkit::View(AppRootView {model}).environment<viewkit::StoredDefaultsKey>(defaults);
        },
        QSize(1080, 3400));
    const QString granted = QStringLiteral("Finds people by name for messages and emails.");
    const QString missing = QStringLiteral("No address book answers. Add your contacts in Evolution or GNOME Contacts "
                                           "to let \u201cmessage Lenno\u2026\u201d find Lenno's number.");
    const QString looking = QStringLiteral("Looking for your address book\u2026");
    const auto answer = [&]() -> QString {
        shown.view.layoutNow();
        for (const QString& text : {granted, missing, looking}) {
            if (shown.find(text))
                return text;
        }
        return {};
    };
    shown.showsSoon(QStringLiteral("Model"));
    // Keystrokes into the Model field, each of which draws the page again. The first one, with the
    // page's own first-time costs (its fields made, its glyphs drawn), is typed before the meter runs.
    const auto type = [&](const QString& letter) {
        if (const viewkit::Element* field = shown.driver.root().findAccessibilityLabel(QStringLiteral("Model")))
            shown.driver.type(*field, letter);
        runFor(100);
    };
    runFor(300);
    type(QStringLiteral("g"));

    LongestStall stall;
    for (const QString& letter : {QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("4")})
        type(letter);
    waitUntil([&] { return m.services.contacts().bookAnswers().untracked().has_value(); },
        services == Services::answering ? 30000 : 500);
    runFor(100);
    const qint64 stalled = stall.milliseconds();
    return {stalled, answer()};
}

Run contactHints(Services services)
{
    const testsupport::PrivateHome folders;
    const testsupport::SessionBus bus;
    std::optional<testsupport::DataServer> server;
    if (services == Services::answering)
        startDataServer(server, bus, folders);
    Model m;
    std::optional<testsupport::SilentService> book;
    if (services == Services::hung)
        book.emplace(QStringList {QStringLiteral("org.gnome.evolution.dataserver.Sources5")});
    VoiceAssistant assistant(*m.model, m.services, m.delays);

    LongestStall stall;
    m.delays.advance(VoiceAssistant::warmUpDelaySeconds);
    runFor(services == Services::answering ? 3000 : 1000);
    auto& engine = Model::fake<platform::FakeSpeechEngine>(m.services.speechEngine());
    hold(assistant, engine, QStringLiteral("what time is it"));
    waitUntil([&] { return assistant.phase.untracked().hidesByTime(); });
    return {stall.milliseconds(), assistant.phase.untracked().text};
}

Run permissionsRefresh(Services services)
{
    const testsupport::SessionBus bus;
    PulseServer sound;
    std::optional<testsupport::AccessibilityBus> accessibility;
    if (services == Services::answering)
        accessibility.emplace(bus);
    Model m;
    std::optional<testsupport::SilentService> launcher;
    std::optional<Stopped> stoppedSound;
    if (services == Services::hung) {
        launcher.emplace(QStringList {QStringLiteral("org.a11y.Bus")});
        stoppedSound.emplace(sound.pid());
    }
    Permissions& permissions = m.model->permissions();

    LongestStall stall;
    for (int second = 0; second < 3; ++second) {
        permissions.refresh();
        runFor(1000);
    }
    waitUntil([&] { return !permissions.statuses().untracked().empty(); }, 15000);
    const auto missing = permissions.missing().untracked();
    const auto lacking = missing.find(Permissions::Kind::accessibility);
    const Permissions::Status status = permissions.status(Permissions::Kind::accessibility);
    return {stall.milliseconds(),
        lacking != missing.end()                     ? lacking->second
            : status == Permissions::Status::allowed ? QStringLiteral("Allowed")
                                                     : QStringLiteral("Allow")};
}

Run mediaCommand(Services services)
{
    const testsupport::SessionBus bus;
    QTemporaryDir folder;
    std::unique_ptr<testsupport::ChildProcess> player;
    if (services == Services::answering) {
        if (mpvplayer::mprisPlugin().isEmpty())
            throw Unavailable("mpv-mpris is not installed");
        player = mpvplayer::start({mpvplayer::tone(
            QDir(folder.path()), QStringLiteral("tone.wav"), QStringLiteral("Tone"), QStringLiteral("Tavrin"))});
        if (!bus.waitForName(QStringLiteral("org.mpris.MediaPlayer2.mpv"), 20000))
            throw Unavailable("mpv did not join the bus");
    }
    Model m;
    std::optional<testsupport::SilentService> hungPlayer;
    if (services == Services::hung)
        hungPlayer.emplace(QStringList {QStringLiteral("org.mpris.MediaPlayer2.hung")});
    ActionRunner runner(m.actions());

    LongestStall stall;
    const ActionOutcome outcome = runToTheEnd(m, runner, VoiceCommand::Media {MediaKey::playPause}, 15000);
    return {stall.milliseconds(), outcome.title};
}

Run notificationsRetry(Services services)
{
    const testsupport::SessionBus bus;
    Model m;
    AppModel& model = *m.model;
    // Capture as start-up wires it, started while the bus cannot be reached, so that the notice
    // offers to try again.
    NotificationBannerWatcher watcher(m.services.notificationCapture(), [](const NotificationBannerWatcher::Shown&) {});
    watcher.onDownChanged = [&model](bool down) { model.notificationCaptureDown = down; };
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    watcher.start();
    mainwindowtest::Shown shown([&model] { return viewkit::View(NotificationNotice {model, {}}); }, QSize(700, 80));
    const QString retry = QStringLiteral("Try again");
    const QString refused
        = QStringLiteral("To keep notifications, Tavrin listens as apps send them. This session's bus refused that.");
    shown.showsSoon(retry);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    LongestStall stall;
    std::optional<Stopped> stoppedBus;
    if (services == Services::hung)
        stoppedBus.emplace(bus.daemonPid());
    if (const viewkit::Element* button = shown.find(retry))
        shown.driver.tap(*button);
    runFor(1500);
    stoppedBus.reset();
    // The notice goes once capture runs; meanwhile its button reads "Trying…".
    const bool capturing = waitUntil(
        [&] {
            shown.view.layoutNow();
            return !shown.find(refused);
        },
        10000);
    return {stall.milliseconds(), capturing ? QStringLiteral("Listening") : retry};
}

Run accessibilityStart(Services services)
{
    const testsupport::SessionBus bus;
    const testsupport::AccessibilityBus accessibility(bus);
    std::optional<Stopped> stoppedRegistry;
    if (services == Services::hung)
        stoppedRegistry.emplace(accessibility.registryPid());
    Model m;

    LongestStall stall;
    VoiceAssistant assistant(*m.model, m.services, m.delays);
    auto& engine = Model::fake<platform::FakeSpeechEngine>(m.services.speechEngine());
    hold(assistant, engine, QStringLiteral("what time is it"));
    waitUntil([&] { return assistant.phase.untracked().hidesByTime(); });
    runFor(1500);
    return {stall.milliseconds(), assistant.phase.untracked().text};
}

Run talkKey(Services services)
{
    const testsupport::SessionBus bus;
    const testsupport::AccessibilityBus accessibility(bus);
    Model m;
    VoiceAssistant assistant(*m.model, m.services, m.delays);
    m.model->updateSettings([](AppSettings& s) { s.learnFromCorrections = false; });
    const auto peer = textFieldPeer(m.services);
    std::optional<Stopped> stoppedPeer;
    if (services == Services::hung)
        stoppedPeer.emplace(peer->pid());

    LongestStall stall;
    auto& engine = Model::fake<platform::FakeSpeechEngine>(m.services.speechEngine());
    hold(assistant, engine, QStringLiteral("thanks for the notes"));
    waitUntil([&] { return assistant.phase.untracked().hidesByTime(); }, 15000);
    return {stall.milliseconds(), assistant.phase.untracked().text};
}

Run draftChange(Services services)
{
    const testsupport::SessionBus bus;
    const testsupport::AccessibilityBus accessibility(bus);
    Model m;
    putABrowserInFront(m);
    ActionRunner runner(m.actions());
    runner.remember({RecentAction::Message {
        MessageApp::whatsapp, std::nullopt, QStringLiteral("hello brave world"), QStringLiteral("Lenno")}});
    const auto peer = textFieldPeer(m.services);
    std::optional<Stopped> stoppedPeer;
    if (services == Services::hung)
        stoppedPeer.emplace(peer->pid());

    LongestStall stall;
    const ActionOutcome outcome = runToTheEnd(
        m, runner, VoiceCommand::EditDraft {{DraftEdit::Kind::append, QStringLiteral("see you soon")}}, 15000);
    return {stall.milliseconds(), outcome.title};
}

Run correctionWatcher(Services services)
{
    const testsupport::SessionBus bus;
    const testsupport::AccessibilityBus accessibility(bus);
    Model m;
    VoiceAssistant assistant(*m.model, m.services, m.delays);
    const auto peer = textFieldPeer(m.services);
    auto& keys = Model::fake<platform::FakeSyntheticKeys>(m.services.syntheticKeys());

    assistant.type(QStringLiteral("hello brave world"));
    waitUntil([&] { return !keys.presses.isEmpty(); });
    std::optional<Stopped> stoppedPeer;
    if (services == Services::hung)
        stoppedPeer.emplace(peer->pid());
    LongestStall stall;
    runFor(4000);
    return {stall.milliseconds(), {}};
}

} // namespace busflows
