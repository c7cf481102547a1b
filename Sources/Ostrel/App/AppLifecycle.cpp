#include "Ostrel/App/AppLifecycle.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/Dialogs.h"
#include "Ostrel/App/QuitTavrin.h"
#include "Ostrel/App/WindowPlacement.h"
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/DesignSystem/WindowAppearance.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Keys/HoldToTalk.h"
#include "Ostrel/Features/Keys/KeyHooks.h"
#include "Ostrel/Features/MainWindow/MainWindow.h"
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "Ostrel/Features/MenuBar/StatusItemController.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardMonitor.h"
#include "Ostrel/Infrastructure/Screenshots/ScreenshotWatcher.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notifications/NotificationBannerWatcher.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Features/Settings/Welcome/WelcomeView.h"
#include "Ostrel/Infrastructure/System/PresentationDetector.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/BackgroundPool.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/DrawingCaches.h"
#include "ViewKit/HostingWindow.h"
#include "ViewKit/ReduceMotion.h"

#include <QPointer>
#include <QThreadPool>
#include <QWindow>

namespace ostrel {

namespace {

const QString migratedFlag = QStringLiteral("migratedFromOstrel");
const QString oldSuite = QStringLiteral("app.ostrel.mac");
// After the welcome window has gone, the notch opens on the day's story.
constexpr int welcomeNotchDelayMs = 400;
const QString copiedKeys[]
    = {QStringLiteral("appTheme"), QStringLiteral("accentColor"), QStringLiteral("permissions.askedFolders")};

} // namespace

AppLifecycle::AppLifecycle(
    platform::PlatformServices& platform, OstrelClock& clock, SecretStore& secrets, Dialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_clock(clock)
    , m_secrets(secrets)
    , m_dialogs(dialogs)
{
}

AppLifecycle::~AppLifecycle()
{
    // The assistant goes before the notch that may still show its card.
    if (m_notch)
        m_notch->forgetVoice();
}

bool AppLifecycle::applicationDidFinishLaunching()
{
    migrateDefaultsFromOstrel();
    try {
        m_db = DatabaseManager::openDefault();
    } catch (const std::exception& error) {
        // Also on the log, for a start without anyone to read the alert.
        qCritical("Tavrin couldn't open its database: %s", error.what());
        m_dialogs.warn(QStringLiteral("Tavrin couldn't open its database"), QString::fromUtf8(error.what()));
        return false;
    }
    if (const std::optional<QString> kept = m_db->damagedCopy()) {
        qCritical("Tavrin's database was damaged; the damaged file is kept at %s", qPrintable(*kept));
        m_dialogs.warn(QStringLiteral("Tavrin's database was damaged"), AppModel::damageMessage(*kept));
    }
    m_model = std::make_unique<AppModel>(*m_db, m_clock, m_platform, m_secrets, m_dialogs);
    m_model->showApp = [self = QPointer(this)](AppPage page) {
        if (self)
            self->showApp(page);
    };
    m_model->nowPlaying().library = NowPlayingCenter::bridgeURL();
    // The tray item comes first, so that it docks while the rest is built; it shows today's session
    // once the model's start has restored it.
    m_statusItem = std::make_unique<StatusItemController>(*m_model, [this] {
        if (m_notch)
            m_notch->toggle(NotchTab::rewind);
    });
    m_model->start();
    if (afterTrayItem)
        afterTrayItem();
    m_notchSteps = std::make_unique<QtDelayedSteps>();
    m_notch = std::make_unique<NotchController>(*m_model, *m_notchSteps);
    // The mascot hangs from the notch and answers what the notch and the model tell. Its hooks are
    // set before the notch can show anything, so that it hears the start's greeting too.
    m_mascot = std::make_unique<MascotController>(*m_model, *m_notch, *m_notchSteps);
    m_notch->onPeek = [mascot = m_mascot.get()](const Peek& peek) { mascot->react(peek); };
    m_releaseAtRest.setSingleShot(true);
    m_releaseAtRest.setInterval(30 * 1000);
    m_releaseAtRest.setTimerType(Qt::CoarseTimer);
    connect(&m_releaseAtRest, &QTimer::timeout, this, [this] {
        viewkit::DrawingCaches::release();
        // A couple of milliseconds after busy use: a worker hands the pages back.
        if (returnFreeMemory)
            platform::backgroundPool()->start(returnFreeMemory);
    });
    m_notch->onModeChange = [this](const NotchMode& old, const NotchMode& now) {
        m_mascot->notchModeChanged(old, now);
        if (now.is(NotchMode::Case::closed))
            m_releaseAtRest.start();
        else
            m_releaseAtRest.stop();
    };
    m_model->tidiedUp = [mascot = m_mascot.get()] { mascot->tidiedUp(); };
    m_model->icons().onlineLookups
        = [model = m_model.get()] { return model->settings.untracked().notificationIconLookups; };
    m_model->openNotch = [notch = m_notch.get()](NotchTab tab) { notch->open(tab); };
    m_model->startPrompter = [notch = m_notch.get()](const Script& script) { notch->startPrompter(script); };
    m_meetings = std::make_unique<MeetingRecorder>(*m_model, m_platform);
    m_model->meetings = m_meetings.get();
    m_model->startMeetingNotes
        = [meetings = m_meetings.get()](const std::optional<QString>& app) { meetings->start(app); };
    m_model->stopMeetingNotes = [meetings = m_meetings.get()] { meetings->stop(); };
    startCapture();
    observeSystem();
    m_keyHooks = std::make_unique<KeyHooks>(m_platform, *m_model);
    m_keyHooks->openClipboardPicker = [notch = m_notch.get()] { notch->openClipboardPicker(); };
    m_keyHooks->canShowLevel = [notch = m_notch.get()] { return notch->canShowLevel(); };
    startVoiceAssistant();
    m_keyHooks->apply(m_model->settings.untracked());
    observeSettings();
    if (m_model->settings.untracked().welcomeCompleted)
        keepLoginItem();
    else
        showWelcome();
    return true;
}

void AppLifecycle::startCapture()
{
    AppModel& model = *m_model;
    m_clipboardMonitor = std::make_unique<ClipboardMonitor>(m_platform.pasteboard(), m_platform.workspace(),
        [&model](const ClipboardContent& content, const std::optional<QString>& source) {
            model.clipboardCaptured(content, source);
        });
    m_clipboardMonitor->start();

    m_notificationWatcher = std::make_unique<NotificationBannerWatcher>(
        m_platform.notificationCapture(), [&model](const NotificationBannerWatcher::Shown& shown) {
            model.notificationShown(shown.banner, shown.bundlePath, shown.replaces);
        });
    m_notificationWatcher->onDownChanged = [&model](bool down) { model.notificationCaptureDown = down; };
    m_notificationWatcher->start();

    m_screenshotWatcher = std::make_unique<ScreenshotWatcher>(
        m_platform.folderEvents(), m_platform.screenshotLocation(), m_platform.userDefaults(),
        [&model](const QString& file, ShelfKind kind) { model.screenshotDetected(file, kind); },
        [&model, heard = false](bool denied, const QString& folder, bool missing) mutable {
            const std::optional<QUrl> chosen = QUrl::fromLocalFile(folder);
            const bool changed = !heard || denied != model.screenshotAccessDenied.untracked()
                || missing != model.screenshotFolderMissing.untracked() || chosen != model.screenshotFolder.untracked();
            heard = true;
            model.screenshotAccessDenied = denied;
            model.screenshotFolderMissing = missing;
            model.screenshotFolder = chosen;
            // Read once the screenshot folder is known, on the probes' thread, so no row offers what
            // is allowed; the minute's look at an unchanged folder asks nothing again.
            if (changed)
                model.permissions().refresh();
        });
    m_screenshotWatcher->refresh(false);
    Permissions& permissions = model.permissions();
    // The permission step asks each second while it shows: it hears the watcher's last choice.
    permissions.screenshotFolder = [watcher = m_screenshotWatcher.get()] { return watcher->folder(); };
    permissions.screenshotAccess = [&model] {
        return model.screenshotFolder.untracked() ? std::optional(!model.screenshotAccessDenied.untracked())
                                                  : std::nullopt;
    };
    permissions.onScreenshotAccessChanged = [watcher = m_screenshotWatcher.get()] { watcher->refresh(true); };
    m_screenshotRefresh.setInterval(60 * 1000);
    m_screenshotRefresh.setTimerType(Qt::CoarseTimer);
    connect(&m_screenshotRefresh, &QTimer::timeout, this, [this] { m_screenshotWatcher->refresh(false); });
    m_screenshotRefresh.start();
}

void AppLifecycle::applicationWillTerminate()
{
    if (m_model)
        m_model->stop();
}

void AppLifecycle::applicationShouldHandleReopen()
{
    // A window on screen comes forward as it is, on its page; only with none does the overview open.
    if (m_welcome && m_welcome->isVisible()) {
        m_welcome->raise();
        m_welcome->activateWindow();
        return;
    }
    if (m_mainWindow && m_mainWindow->window().isVisible()) {
        m_mainWindow->show();
        return;
    }
    showApp(AppPage::overview);
}

void AppLifecycle::showApp(AppPage page)
{
    if (!m_model)
        return;
    if (m_notch)
        m_notch->setMode(NotchMode::closed());
    m_model->appPage = page;
    if (!m_mainWindow)
        m_mainWindow = std::make_unique<MainWindow>(*m_model);
    m_mainWindow->show();
}

void AppLifecycle::observeSystem()
{
    // Every handler is tied to this object, so none runs once it is gone.
    AppModel& model = *m_model;
    platform::SystemEvents& events = m_platform.systemEvents();
    platform::Workspace& workspace = m_platform.workspace();
    // Every view follows the desktop's wish for less motion while Tavrin runs.
    platform::MotionPreference& motion = m_platform.motionPreference();
    viewkit::setDesktopReducesMotion(motion.reducesMotion());
    connect(&motion, &platform::MotionPreference::changed, this,
        [](bool reduce) { viewkit::setDesktopReducesMotion(reduce); });
    const auto checkFullscreen
        = [&model, &workspace] { model.isFullscreen = PresentationDetector::isFrontmostAppFullscreen(workspace); };
    connect(&events, &platform::SystemEvents::willSleep, this, [&model] { model.systemWillSleep(); });
    // The screens may have changed while away: the notch finds its place again.
    NotchController* notch = m_notch.get();
    connect(&events, &platform::SystemEvents::didWake, this, [&model, notch] {
        model.tick();
        notch->relayoutWhenSettled();
    });
    connect(&events, &platform::SystemEvents::sessionLocked, this, [&model] { model.screenLocked(); });
    connect(&events, &platform::SystemEvents::sessionUnlocked, this, [&model, notch] {
        model.tick();
        notch->relayoutWhenSettled();
    });
    connect(&events, &platform::SystemEvents::timeZoneChanged, this, [&model] { model.tick(); });
    connect(&events, &platform::SystemEvents::activeDesktopChanged, this, [checkFullscreen, notch] {
        checkFullscreen();
        notch->relayoutWhenSettled();
    });
    connect(&workspace, &platform::Workspace::applicationActivated, this,
        [&model, checkFullscreen](const platform::RunningApplication& application) {
            model.appActivated(application);
            checkFullscreen();
        });
    connect(&workspace, &platform::Workspace::activeApplicationCleared, this, [&model, checkFullscreen] {
        model.appActivated(std::nullopt);
        checkFullscreen();
    });
    connect(&workspace, &platform::Workspace::applicationLaunched, this,
        [&model](const platform::RunningApplication& application) { model.appLaunched(application); });
}

void AppLifecycle::startVoiceAssistant()
{
    m_voice = std::make_unique<VoiceAssistant>(*m_model, m_platform, *m_notchSteps, m_mascot.get());
    VoiceAssistant* voice = m_voice.get();
    NotchController* notch = m_notch.get();
    voice->showVoice = [voice, notch] { notch->showVoice(*voice); };
    voice->endVoice = [notch] { notch->endVoice(); };
    HoldToTalk& talk = m_keyHooks->holdToTalk();
    talk.onPress = [voice] { voice->keyDown(); };
    talk.onCancel = [voice] { voice->keyCancelled(); };
    talk.onBegin = [voice] { voice->begin(); };
    talk.onEnd = [voice] { voice->end(); };
    m_keyHooks->dismissVoice = [voice] { voice->dismiss(); };
}

void AppLifecycle::observeSettings()
{
    viewkit::withObservationTracking([this] { m_model->settings(); },
        [self = QPointer(this)] {
            QMetaObject::invokeMethod(
                self,
                [self] {
                    self->m_keyHooks->apply(self->m_model->settings.untracked());
                    self->observeSettings();
                },
                Qt::QueuedConnection);
        });
}

void AppLifecycle::keepLoginItem()
{
    if (!m_model->settings.untracked().openAtLogin)
        return;
    m_model->permissions().setLoginItem(true);
}

void AppLifecycle::showWelcome()
{
    AppModel* model = m_model.get();
    m_welcome = std::make_unique<viewkit::HostingWindow>(
        [this, model] {
            return viewkit::View(WelcomeView {model,
                                     [self = QPointer(this)] {
                                         // The window goes first: its view is not torn down while its own
                                         // button runs.
                                         if (self)
                                             QMetaObject::invokeMethod(
                                                 self, &AppLifecycle::welcomeDone, Qt::QueuedConnection);
                                     }})
                .environment<AppIconStoreKey>(&model->icons())
                .environment<AccentColorKey>(currentAccent(model->platform().userDefaults()))
                .onPreferenceChange<WindowAppearanceKey>([this](const std::optional<bool>& dark) {
                    if (m_welcome && dark)
                        WindowAppearance::apply(*m_welcome, *dark);
                });
        },
        viewkit::WindowOptions {.title = QStringLiteral("Welcome to Tavrin"), .sizeToContent = true});
    addCloseAndQuitShortcuts(*m_welcome);
    placeWelcome();
    m_welcome->show();
    // The window manager's frame is known once it has framed the window, which moves it.
    connect(m_welcome->windowHandle(), &QWindow::yChanged, this, &AppLifecycle::placeWelcome, Qt::SingleShotConnection);
    m_welcome->raise();
    m_welcome->activateWindow();
}

void AppLifecycle::placeWelcome()
{
    if (!m_welcome)
        return;
    // Placed by us: a window manager left to it may put the window anywhere (openbox at the left edge).
    // Moved rather than given a geometry, so that the place is the frame's. On a screen with less
    // room the window, frame and all, is as tall as the screen and its content scrolls.
    const QMargins margins = m_welcome->windowHandle() ? m_welcome->windowHandle()->frameMargins() : QMargins();
    const QSize decoration(margins.left() + margins.right(), margins.top() + margins.bottom());
    const std::optional<QRect> frame = centredFrame(
        m_welcome->fittingSize() + decoration, m_platform.screens().screens(), m_platform.globalPointer().position());
    if (!frame)
        return;
    m_welcome->setMaximumHeight(frame->height() - decoration.height());
    m_welcome->resize(frame->size() - decoration);
    m_welcome->move(frame->topLeft());
}

void AppLifecycle::welcomeDone()
{
    if (!m_welcome)
        return;
    m_welcome->close();
    m_welcome.reset();
    m_model->updateSettings([](AppSettings& s) { s.launchAtLoginApplied = true; });
    keepLoginItem();
    QTimer::singleShot(welcomeNotchDelayMs, this, [this] { m_notch->open(NotchTab::rewind); });
}

void AppLifecycle::migrateDefaultsFromOstrel()
{
    platform::UserDefaults& defaults = m_platform.userDefaults();
    if (defaults.boolean(migratedFlag))
        return;
    if (const std::unique_ptr<platform::UserDefaults> old = defaults.suite(oldSuite)) {
        for (const QString& key : copiedKeys) {
            const std::optional<QVariant> value = old->value(key);
            if (!defaults.contains(key) && value)
                defaults.setValue(key, *value);
        }
    }
    defaults.setValue(migratedFlag, true);
}

} // namespace ostrel
