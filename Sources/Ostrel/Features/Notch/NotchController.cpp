#include "Ostrel/Features/Notch/NotchController.h"

#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "Ostrel/DesignSystem/WindowAppearance.h"
#include "Ostrel/Features/Notch/NotchRootView.h"
#include "Ostrel/Features/Notch/NotchScreen.h"
#include "Ostrel/Features/Notch/PrompterInput.h"
#include "Ostrel/Infrastructure/Clipboard/AutoPaster.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "OstrelCore/Notch/NotchGeometry.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/FontWarmUp.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/StoredDefaults.h"

#include <QGuiApplication>
#include <QScreen>

namespace ostrel {

namespace {

// The kinds that may replace a showing break nudge, and that keep level peeks away.
bool breakStay(const Peek& peek)
{
    return peek.is<Peek::WelcomeBack>() || peek.is<Peek::BreakNudge>() || peek.is<Peek::BreakStarted>();
}

// The teleprompter and the voice card take the panel: the pointer does not open or close it.
bool hostsACard(const NotchMode& mode)
{
    return mode.is(NotchMode::Case::prompter) || mode.is(NotchMode::Case::voice);
}

// The text of a failure message; none for every other peek.
const QString* failureText(const Peek& peek)
{
    const auto* message = std::get_if<Peek::Message>(&peek.kind);
    return message && message->symbol == Peek::Message::warningSymbol ? &message->text : nullptr;
}

constexpr double hoverOpenDelay = 0.12;
constexpr double pasteAfterPickDelay = 0.15;
constexpr double leaveCloseDelay = 0.4;
constexpr double shrinkDelay = 0.35;
constexpr double dragPollInterval = 0.2;
constexpr int placementCheckMs = 5000;
// After the start's own steps, before a person is likely to open the panel.
constexpr double fontWarmUpDelay = 2;

// The fonts and symbol sizes the open panel's tabs draw: loaded ahead, the first opening finds
// their engines made.
std::vector<QFont> panelFonts()
{
    using viewkit::Font;
    using Weight = Font::Weight;
    std::vector<Font> texts {Typography::body(), Typography::bodyMedium(), Typography::callout(), Typography::caption(),
        Font::system(28, Weight::semibold, Font::Design::rounded)};
    for (const double size : {9.0, 10.0, 10.5, 11.0, 18.0, 22.0, 24.0, 26.0})
        texts.push_back(Font::system(size));
    for (const double size : {9.0, 10.0, 12.0, 13.0, 14.0, 30.0})
        texts.push_back(Font::system(size, Weight::medium));
    for (const double size : {10.0, 11.0, 12.0, 13.0, 14.0})
        texts.push_back(Font::system(size, Weight::semibold));
    std::vector<QFont> fonts;
    for (const Font& text : texts)
        fonts.push_back(text.toQFont());
    for (const int symbol : {11, 12, 13, 14, 16, 17, 20, 24, 26, 29, 34})
        fonts.push_back(viewkit::symbolFont(symbol));
    return fonts;
}

} // namespace

NotchController::NotchController(AppModel& model, DelayedSteps& steps)
    : m_model(model)
    , m_steps(steps)
    , m_defaults(std::make_unique<StoredUserDefaults>(model.platform().userDefaults()))
    , m_panel(model.platform().panelWindows().create())
    , m_alive(std::make_shared<NotchController*>(this))
{
    m_view = new viewkit::HostingView([this] {
        return viewkit::View(NotchRootView {m_model, m_state, *this})
            .environment<viewkit::StoredDefaultsKey>(m_defaults.get())
            .environment<AppIconStoreKey>(&m_model.icons())
            .onPreferenceChange<BehindWindowBlurKey>([this](bool blur) { m_panel->setBlurBehind(blur); });
    });
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    // The notch is dark whatever the theme: so are the menus and dialogs it opens.
    WindowAppearance::apply(*m_view, true);
    m_panel->setContent(m_view);
    connect(m_view, &viewkit::HostingView::openedWindowsClosed, this, [this] {
        if (!m_hovering)
            closeAfterLeaving();
    });
    observeScreens();
    m_placementTimer.setTimerType(Qt::CoarseTimer);
    m_placementTimer.setInterval(placementCheckMs);
    connect(&m_placementTimer, &QTimer::timeout, this, &NotchController::verifyPlacement);
    m_placementTimer.start();
    observeModel();
    layoutWindow(true);
    m_panel->orderFront();
    (void)later(fontWarmUpDelay, [](NotchController& c) { viewkit::warmFonts(panelFonts(), &c); });
    // A peek set before the notch existed (the first tick's greeting) shows at the next turn, not at
    // some later change: by then the owner has set the hooks that are told of it.
    if (m_model.peek.untracked())
        (void)later(0, [](NotchController& c) { c.modelChanged(); });
}

NotchController::~NotchController()
{
    m_alive.reset();
    m_observation.cancel();
    watchClicksOutside(false);
    // The view calls back into this controller: it goes first.
    delete m_panel->takeContent();
}

DelayedSteps::Handle NotchController::later(double seconds, std::function<void(NotchController&)> step)
{
    return m_steps.after(seconds, [alive = std::weak_ptr<NotchController*>(m_alive), step = std::move(step)] {
        if (const auto controller = alive.lock())
            step(**controller);
    });
}

void NotchController::toggle(std::optional<NotchTab> tab)
{
    if (m_state.prompter.untracked())
        return;
    if (m_state.mode.untracked().is(NotchMode::Case::open))
        setMode(NotchMode::closed());
    else
        open(tab);
}

void NotchController::open(std::optional<NotchTab> tab)
{
    // While the teleprompter runs; ending it may open the scripts tab.
    if (m_state.prompter.untracked())
        return;
    m_peekWork.cancel();
    // A failure that waited behind the voice card is still told once the panel closes.
    m_queuedPeeks.removeIf([](const Peek& peek) { return !failureText(peek); });
    if (tab)
        m_model.tab = *tab;
    else if (m_model.nudgePending.untracked())
        m_model.tab = NotchTab::today;
    setMode(NotchMode::open());
}

void NotchController::clicked()
{
    toggle(std::nullopt);
}

void NotchController::setMode(const NotchMode& mode)
{
    if (m_state.mode.untracked() == mode)
        return;
    const NotchMode old = m_state.mode.untracked();
    m_state.mode = mode;
    layoutWindow(false);
    m_model.setPanelOpen(mode.is(NotchMode::Case::open));
    m_model.setShownPeek(mode.shown);
    if (!mode.is(NotchMode::Case::open)) {
        m_panelMessageWork.cancel();
        m_state.panelMessage = std::nullopt;
    }
    followMemorySampling();
    updateKeyAccess();
    watchClicksOutside(mode.is(NotchMode::Case::open));
    onModeChange(old, mode);
    // What had to wait for the open panel shows once it closes.
    if (old.is(NotchMode::Case::open) && mode.is(NotchMode::Case::closed) && !m_queuedPeeks.isEmpty())
        show(m_queuedPeeks.takeFirst());
}

void NotchController::show(const Peek& peek)
{
    const NotchMode mode = m_state.mode.untracked();
    if (mode.is(NotchMode::Case::prompter))
        return;
    if (mode.is(NotchMode::Case::voice)) {
        m_queuedPeeks.append(peek);
        return;
    }
    if (mode.is(NotchMode::Case::open)) {
        if (peek.is<Peek::ShelfAdded>()) {
            m_model.tab = NotchTab::shelf;
        } else if (const QString* failure = failureText(peek)) {
            // The user is looking at the panel: the failure shows there now, not once it closes.
            m_state.panelMessage = *failure;
            m_panelMessageWork.cancel();
            m_panelMessageWork
                = later(peek.duration(), [](NotchController& c) { c.m_state.panelMessage = std::nullopt; });
        }
        return;
    }
    onPeek(peek);
    if (mode.isPeek<Peek::BreakNudge>() && !breakStay(peek)) {
        m_queuedPeeks.append(peek);
        return;
    }
    present(peek);
}

void NotchController::present(const Peek& peek)
{
    setMode(NotchMode::peek(peek));
    m_peekWork.cancel();
    m_peekWork = later(peek.duration(), [](NotchController& c) { c.peekEnded(); });
}

void NotchController::dismissPeek()
{
    m_peekWork.cancel();
    setMode(NotchMode::closed());
}

void NotchController::endPeek()
{
    m_peekWork.cancel();
    if (!m_state.mode.untracked().is(NotchMode::Case::peek))
        return;
    if (m_queuedPeeks.isEmpty()) {
        setMode(NotchMode::closed());
        return;
    }
    // The showing peek is over, a break nudge too: the next one takes its place for its time
    // rather than queueing behind it again.
    const Peek next = m_queuedPeeks.takeFirst();
    onPeek(next);
    present(next);
}

void NotchController::finishClipboardPick()
{
    setMode(NotchMode::closed());
    if (!m_model.settings.untracked().autoPaste)
        return;
    // The window in front takes the keyboard back first.
    (void)later(pasteAfterPickDelay,
        [](NotchController& c) { AutoPaster::pasteIntoFrontApp(c.m_model.platform().syntheticKeys()); });
}

void NotchController::peekEnded()
{
    if (!m_hovering)
        endPeek();
}

void NotchController::hoverChanged(bool inside)
{
    m_hovering = inside;
    if (inside)
        m_hoverFromPanel = m_state.mode.untracked().is(NotchMode::Case::open);
    m_hoverWork.cancel();
    if (hostsACard(m_state.mode.untracked()))
        return;
    if (inside) {
        if (!m_model.settings.untracked().openOnHover && !m_state.mode.untracked().is(NotchMode::Case::open))
            return;
        m_hoverWork = later(hoverOpenDelay, [](NotchController& c) {
            // The teleprompter or the voice card may have started since the pointer came.
            if (hostsACard(c.m_state.mode.untracked()) || !c.m_hovering
                || c.m_model.platform().globalPointer().buttons() != Qt::NoButton)
                return;
            c.open(std::nullopt);
        });
        return;
    }
    closeAfterLeaving();
}

void NotchController::closeAfterLeaving()
{
    m_hoverWork = later(leaveCloseDelay, [](NotchController& c) {
        const NotchMode& mode = c.m_state.mode.untracked();
        // The teleprompter or the voice card may have started since the pointer left.
        if (hostsACard(mode) || c.m_hovering || c.dragging || c.m_state.dropTargeted.untracked() || c.m_panel->isKey())
            return;
        // A menu, picker or dialog the panel opened keeps it open while it is up; once the last
        // one is gone, a pointer that did not come back closes it (see the constructor).
        if (c.m_view->openedWindow())
            return;
        if (mode.isPeek<Peek::BreakNudge>() || mode.is(NotchMode::Case::closed))
            return;
        // A peek that a button of the open panel raised was never under the pointer, which
        // was over the panel: it keeps its time.
        if (mode.is(NotchMode::Case::peek) && c.m_hoverFromPanel)
            return;
        c.setMode(NotchMode::closed());
    });
}

void NotchController::pollDragEnd()
{
    (void)later(dragPollInterval, [](NotchController& c) {
        if (c.m_model.platform().globalPointer().buttons() != Qt::NoButton) {
            c.pollDragEnd();
            return;
        }
        c.dragging = false;
        if (!c.m_hovering)
            c.setMode(NotchMode::closed());
    });
}

void NotchController::dropTargetChanged(bool targeted)
{
    m_state.dropTargeted = targeted;
    if (!targeted)
        return;
    m_state.dropZone = DropZone::shelf;
    open(NotchTab::shelf);
}

bool NotchController::canShowLevel() const
{
    if (!m_panel->isVisible() || m_model.isFullscreen.untracked())
        return false;
    const NotchMode& mode = m_state.mode.untracked();
    if (mode.is(NotchMode::Case::closed))
        return true;
    return mode.is(NotchMode::Case::peek) && mode.shown && !breakStay(*mode.shown);
}

void NotchController::updateKeyAccess()
{
    const NotchMode& mode = m_state.mode.untracked();
    const NotchTab tab = m_model.tab.untracked();
    const bool allowed = mode.is(NotchMode::Case::prompter)
        || (mode.is(NotchMode::Case::open) && (tab == NotchTab::clipboard || tab == NotchTab::notifications));
    m_panel->setAllowsKey(allowed);
    if (!allowed && m_panel->isKey())
        m_panel->resignKey();
}

void NotchController::watchClicksOutside(bool watch)
{
    platform::GlobalPointer& pointer = m_model.platform().globalPointer();
    if (watch == bool(m_clickOutside))
        return;
    if (!watch) {
        disconnect(m_clickOutside);
        m_clickOutside = {};
        pointer.setWatching(false);
        return;
    }
    m_clickOutside
        = connect(&pointer, &platform::GlobalPointer::pressed, this, [this](Qt::MouseButton button, QPoint at) {
              // The desktop reports presses in the panel and in the menus and dialogs it opened
              // too; only those elsewhere close it.
              if ((button != Qt::LeftButton && button != Qt::RightButton) || m_view->openedWindow()
                  || m_panel->frame().contains(at))
                  return;
              (void)later(0, [](NotchController& c) { c.setMode(NotchMode::closed()); });
          });
    pointer.setWatching(true);
}

void NotchController::observeModel()
{
    m_observation = viewkit::withObservationTracking(
        [this] {
            m_model.peek();
            m_model.musicLive();
            m_model.nudgePending();
            m_model.isFullscreen();
            m_model.tab();
            m_model.systemMode();
            m_model.timer();
            m_model.meetingStartedAt();
            m_model.settings();
        },
        [this] {
            (void)later(0, [](NotchController& c) {
                c.modelChanged();
                c.observeModel();
            });
        });
}

void NotchController::modelChanged()
{
    if (const std::optional<Peek> peek = m_model.peek.untracked()) {
        m_model.peek = std::nullopt;
        show(*peek);
    }
    followMemorySampling();
    updateKeyAccess();
    layoutWindow(false);
}

void NotchController::followMemorySampling()
{
    const NotchTab tab = m_model.tab.untracked();
    const bool wanted = m_state.mode.untracked().is(NotchMode::Case::open)
        && ((tab == NotchTab::system && m_model.systemMode.untracked() == SystemMode::memory)
            || tab == NotchTab::rewind);
    if (!wanted) {
        if (m_model.isSamplingMemory())
            m_model.stopMemorySampling();
        return;
    }
    if (m_model.isSamplingMemory() && m_memorySampledFor == tab)
        return;
    m_memorySampledFor = tab;
    m_model.startMemorySampling();
}

std::optional<platform::Screen> NotchController::screen() const
{
    return notchScreen(m_model.platform().screens());
}

void NotchController::updateNotchSize(const platform::Screen& screen)
{
    m_state.notchSize = NotchGeometry::notchSize(screen.geometry, screen.availableGeometry);
    m_state.hasHardwareNotch = false;
}

void NotchController::updateIslandLayout(const platform::Screen& screen)
{
    if (!m_model.hasLiveActivity())
        return;
    using Live = NotchGeometry::LiveActivity;
    const Live activity = m_model.meetingStartedAt.untracked() ? Live::meeting
        : m_model.timer.untracked()                            ? Live::countdown
        : m_model.nudgePending.untracked()                     ? Live::breakNudge
                                                               : Live::music;
    // The bar's items and the front application's menus are not known on this desktop.
    const NotchGeometry::Island island = NotchGeometry::islandLayout(activity, m_state.notchSize.untracked().width(),
        screen.geometry, {}, std::nullopt, m_state.islandWing.untracked());
    m_state.islandWing = island.wing;
    m_state.islandChin = island.chin;
}

void NotchController::layoutWindow(bool immediate)
{
    const std::optional<platform::Screen> current = screen();
    if (!current)
        return;
    updateNotchSize(*current);
    updateIslandLayout(*current);
    const QSizeF size = m_state.shapeSize(m_model.hasLiveActivity());
    QSizeF framed = size;
    const QRect now = m_panel->frame();
    if (!immediate && now.isValid())
        framed = framed.expandedTo(now.size());
    const QRect frame = NotchGeometry::panelFrame(current->geometry, framed);
    m_panel->setFrame(frame);
    // Only the new outline takes the pointer, also while a larger frame is kept for the closing
    // animation: clicks beside it reach the windows beneath at once.
    const double radius = m_state.bottomRadius(size);
    m_panel->setShape(viewkit::UnevenRoundedRectangle(0, radius, radius, 0, viewkit::RoundedCornerStyle::continuous)
                          .path(QRectF((frame.width() - size.width()) / 2, 0, size.width(), size.height())));
    if (!immediate) {
        m_shrinkWork.cancel();
        m_shrinkWork = later(shrinkDelay, [](NotchController& c) { c.layoutWindow(true); });
    }
    const NotchMode& mode = m_state.mode.untracked();
    const bool hosting
        = mode.is(NotchMode::Case::open) || mode.is(NotchMode::Case::prompter) || mode.is(NotchMode::Case::voice);
    if (m_model.isFullscreen.untracked() && !hosting)
        m_panel->orderOut();
    else if (!m_panel->isVisible())
        m_panel->orderFront();
}

std::optional<QRect> NotchController::expectedFrame()
{
    const std::optional<platform::Screen> current = screen();
    if (!current)
        return std::nullopt;
    return NotchGeometry::panelFrame(current->geometry, m_state.shapeSize(m_model.hasLiveActivity()));
}

void NotchController::verifyPlacement()
{
    if (!m_panel->isVisible())
        return;
    const std::optional<platform::Screen> current = screen();
    if (!current)
        return;
    updateNotchSize(*current);
    const std::optional<QRect> expected = expectedFrame();
    if (!expected)
        return;
    if (NotchGeometry::placementOff(
            m_panel->frame(), *expected, m_state.mode.untracked().is(NotchMode::Case::closed))) {
        layoutWindow(true);
        return;
    }
    if (!serverBoundsDiffer()) {
        m_serverMismatches = 0;
        return;
    }
    // A running teleprompter is never interrupted; the first check after it replaces the panel.
    if (++m_serverMismatches >= 2 && !m_state.mode.untracked().is(NotchMode::Case::prompter)) {
        m_serverMismatches = 0;
        replacePanel();
    }
}

bool NotchController::serverBoundsDiffer() const
{
    const std::optional<QRect> server = m_panel->serverFrame();
    return server && NotchGeometry::serverBoundsDiffer(m_panel->frame(), *server);
}

void NotchController::replacePanel()
{
    std::unique_ptr<platform::PanelWindow> fresh = m_model.platform().panelWindows().create();
    fresh->setContent(m_panel->takeContent());
    fresh->setAllowsKey(m_panel->allowsKey());
    m_panel->orderOut();
    std::unique_ptr<platform::PanelWindow> old = std::exchange(m_panel, std::move(fresh));
    layoutWindow(true);
    m_panel->orderFront();
}

void NotchController::relayoutWhenSettled()
{
    layoutWindow(true);
    for (const double delay : {1.0, 3.0})
        (void)later(delay, [](NotchController& c) { c.layoutWindow(true); });
}

void NotchController::observeScreens()
{
    const auto follow = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &NotchController::relayoutWhenSettled);
        connect(screen, &QScreen::availableGeometryChanged, this, &NotchController::relayoutWhenSettled);
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
        follow(screen);
        relayoutWhenSettled();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &NotchController::relayoutWhenSettled);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &NotchController::relayoutWhenSettled);
}

} // namespace ostrel
