#include "Ostrel/Features/Mascot/MascotController.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/MascotHello.h"
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/Features/Mascot/MascotBubbleView.h"
#include "Ostrel/Features/Mascot/MascotView.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/NotchScreen.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/IdleTime.h"
#include "Platform/PanelWindow.h"
#include "Platform/PlatformServices.h"
#include "Platform/Screens.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/StoredDefaults.h"
#include "ViewKit/WindowFade.h"

#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

// The bubble panel's content: the bubble when there is one, else a point of nothing.
struct BubbleHost {
    const MascotState& state;
    std::function<void(const QString&)> choose;

    View body() const
    {
        const std::optional<MascotBubble> bubble = state.bubble();
        if (!bubble)
            return ColorView(Color::clear()).frame(1, 1);
        // The accent as the settings store it now, read at every drawing.
        const QString accentName = storedValue<QString>(QString::fromLatin1(accentColorKey), QStringLiteral("ember"));
        const AccentColor accent = fromString<AccentColor>(accentName).value_or(AccentColor::ember);
        return View(MascotBubbleView {*bubble, choose}).environment<AccentColorKey>(accent);
    }
};

// How late a frame may come, so that it shares a wakeup with another frame loop's.
constexpr double fastTolerance = 1.0 / 60;
constexpr double slowTolerance = 1.0 / 16;

} // namespace

MascotController::MascotController(AppModel& model, NotchController& notch, DelayedSteps& steps)
    : random([] { return QRandomGenerator::global()->generateDouble(); })
    , m_model(model)
    , m_notch(notch)
    , m_steps(steps)
    , m_music(model.platform().nowPlayingWatcher())
    , m_defaults(std::make_unique<StoredUserDefaults>(model.platform().userDefaults()))
    , m_panel(model.platform().panelWindows().create())
    , m_bubblePanel(model.platform().panelWindows().create())
    , m_frameTimer([this] {
        // Repeats: armed again before the frame, which may retune or stop it.
        armFrameTimer();
        frame();
    })
    , m_alive(std::make_shared<MascotController*>(this))
{
    const QDateTime start = now();
    m_nextBlink = m_mouseStill = m_lastCheckIn = m_lastWave = m_tickleStarted = start;

    // Only the body takes clicks, so that a click meant for the mascot never lands in the window
    // beneath; a tickle is the pointer passing over it, seen by polling. Nothing shows yet.
    m_panel->setInputShape(QPainterPath());
    m_bubblePanel->setInputShape(QPainterPath());
    const double notchHeight = m_notch.state().notchSize.untracked().height();
    m_view = new HostingView([this, notchHeight] { return View(MascotView {m_state, notchHeight}); });
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    // Everything the mascot moves, its eased blinks too, moves at up to 30 frames a second.
    m_view->host().setFrameInterval(fastFrameInterval);
    m_panel->setContent(m_view);

    std::weak_ptr<MascotController*> alive = m_alive;
    m_bubbleView = new HostingView([this, alive] {
        return View(BubbleHost {m_state,
                        [alive](const QString& id) {
                            if (const auto self = alive.lock())
                                (*self)->choose(id);
                        }})
            .environment<StoredDefaultsKey>(m_defaults.get())
            // The card and its chips take clicks; the margins around them let clicks through.
            .onPreferenceChange<BubbleOutline>([alive](const QPainterPath& outline) {
                if (const auto self = alive.lock())
                    (*self)->m_bubblePanel->setInputShape(outline);
            });
    });
    m_bubbleView->setAttribute(Qt::WA_TranslucentBackground);
    m_bubblePanel->setContent(m_bubbleView);

    m_moodTimer.setTimerType(Qt::CoarseTimer);
    m_moodTimer.setInterval(60000);
    connect(&m_moodTimer, &QTimer::timeout, this, &MascotController::considerCheckIn);
    m_moodTimer.start();
    connect(&MascotHello::instance(), &MascotHello::requested, this, &MascotController::sayHi);
    observeSettings();

    // Not tied to an appearance: these two belong to the start-up itself.
    const auto later = [this, alive](double seconds, void (MascotController::*step)()) {
        (void)m_steps.after(seconds, [alive, step] {
            if (const auto self = alive.lock())
                ((*self)->*step)();
        });
    };
    later(1.5, &MascotController::restIfStaying);
    later(3, &MascotController::introduceOnce);
}

MascotController::~MascotController()
{
    m_alive.reset();
    m_hideWork.cancel();
    m_settingsObservation.cancel();
    // The views read this controller's state: they go first.
    m_bubbleFade.reset();
    delete m_bubblePanel->takeContent();
    delete m_panel->takeContent();
}

QDateTime MascotController::now() const
{
    return m_model.clock().now();
}

double MascotController::since(const QDateTime& moment) const
{
    return moment.msecsTo(now()) / 1000.0;
}

std::optional<double> MascotController::frameInterval() const
{
    return m_frameTimer.isActive() ? std::optional(m_frameInterval) : std::nullopt;
}

void MascotController::newAppearance()
{
    ++m_appearance;
    m_hideWork.cancel();
}

void MascotController::after(double seconds, std::function<void(MascotController&)> work)
{
    std::weak_ptr<MascotController*> alive = m_alive;
    const quint64 appearance = m_appearance;
    (void)m_steps.after(seconds, [alive, appearance, work = std::move(work)] {
        const auto self = alive.lock();
        if (self && (*self)->m_appearance == appearance)
            work(**self);
    });
}

void MascotController::scheduleEnd(double seconds, std::function<void(MascotController&)> work)
{
    std::weak_ptr<MascotController*> alive = m_alive;
    m_hideWork = m_steps.after(seconds, [alive, work = std::move(work)] {
        if (const auto self = alive.lock())
            work(**self);
    });
}

bool MascotController::canShow() const
{
    return m_model.settings().mascotEnabled && !m_model.isFullscreen() && !m_model.prompterActive()
        && !m_notch.state().mode().is(NotchMode::Case::prompter);
}

bool MascotController::resting() const
{
    return m_state.size.untracked() == MascotSize::tiny && !m_state.bubble.untracked() && !m_state.waving.untracked()
        && !m_state.tickled.untracked() && !held;
}

void MascotController::showPanel()
{
    layout();
    m_panel->orderFront();
    // The mascot hangs behind the notch's shape: the notch stays on top of it.
    m_notch.panel().orderFront();
}

void MascotController::showBubble(bool fade)
{
    if (!m_state.bubble.untracked()) {
        m_bubblePanel->orderOut();
        return;
    }
    m_bubbleView->layoutNow();
    layout();
    // Without a compositor the window has no opacity and the bubble simply appears.
    if (!m_bubbleFade)
        m_bubbleFade = std::make_unique<WindowFade>(m_bubbleView->window());
    m_bubbleFade->fade(fade ? 0 : 1, std::nullopt);
    m_bubblePanel->orderFront();
    if (fade)
        m_bubbleFade->fade(1, Animation::easeOut(0.25));
}

void MascotController::peek(MascotExpression expression, std::optional<QString> emote,
    std::optional<MascotBubble> bubble, Actions actions, double seconds)
{
    MascotSize size = held ? MascotSize::small : MascotSize::normal;
    if (!canShow() || m_notch.state().mode.untracked().is(NotchMode::Case::open)) {
        if (!held)
            return;
        size = MascotSize::small;
    }
    newAppearance();
    m_state.size = size;
    m_state.waving = false;
    m_state.expression = expression;
    m_state.emote = std::move(emote);
    m_chipActions = std::move(actions);
    m_state.bubble = std::move(bubble);
    m_state.shown = true;
    showPanel();
    showBubble(true);
    startFrameTimer();
    scheduleEnd(seconds, [](MascotController& self) { self.restOrHide(); });
}

void MascotController::wave(MascotExpression expression, MascotSize size, std::optional<QString> emote,
    std::optional<MascotBubble> bubble, double seconds)
{
    if (!canShow() || held)
        return;
    newAppearance();
    m_state.size = size;
    m_state.expression = expression;
    m_state.emote = std::move(emote);
    m_state.waving = true;
    m_state.bubble = std::move(bubble);
    m_chipActions.clear();
    m_state.shown = true;
    showPanel();
    showBubble(false);
    startFrameTimer();
    scheduleEnd(seconds, [](MascotController& self) { self.restOrHide(); });
}

void MascotController::setExpression(MascotExpression expression, std::optional<QString> emote)
{
    m_state.expression = expression;
    m_state.emote = std::move(emote);
}

void MascotController::rest()
{
    newAppearance();
    if (!canShow()) {
        hide();
        return;
    }
    m_state.bubble = std::nullopt;
    m_state.emote = std::nullopt;
    m_state.level = 0;
    m_state.waving = false;
    m_state.size = MascotSize::tiny;
    m_state.expression = restingFace();
    m_bubblePanel->orderOut();
    m_state.shown = true;
    showPanel();
    startFrameTimer();
}

void MascotController::hide()
{
    newAppearance();
    m_state.shown = false;
    m_state.bubble = std::nullopt;
    m_state.emote = std::nullopt;
    m_state.level = 0;
    m_bubblePanel->orderOut();
    // Clicks go through at once, while the view still pulls the body up.
    m_inputShapeKey.reset();
    m_panel->setInputShape(QPainterPath());
    // The view pulls the mascot up first; an appearance within 0.3 s keeps the panel.
    after(0.3, [](MascotController& self) {
        if (self.m_state.shown.untracked())
            return;
        self.m_panel->orderOut();
        self.m_frameTimer.cancel();
    });
}

void MascotController::restOrHide()
{
    if (m_model.settings.untracked().mascotStays && canShow() && !held)
        rest();
    else
        hide();
}

void MascotController::restIfStaying()
{
    if (!m_model.settings.untracked().mascotStays || !canShow() || held)
        return;
    if (m_state.shown.untracked() && m_state.size.untracked() == MascotSize::tiny)
        return;
    if (m_state.bubble.untracked())
        return;
    rest();
}

void MascotController::layout()
{
    const std::optional<platform::Screen> screen = notchScreen(m_model.platform().screens());
    if (!screen)
        return;
    const QRect g = screen->geometry;
    const QSizeF notch = m_notch.state().notchSize.untracked();
    const QSizeF shape = m_notch.state().shapeSize(m_model.hasLiveActivity());
    const double hang = std::max(shape.height() - notch.height(), 0.0);
    if (std::abs(m_state.hangOffset.untracked() - hang) > 0.5)
        m_state.hangOffset = hang;

    const int height = int(std::ceil(notch.height() + 96 + hang));
    const QRect frame(g.center().x() + 1 - 110, g.top(), 220, height);
    if (m_panel->frame() != frame) {
        m_panel->setFrame(frame);
        QPainterPath all;
        all.addRect(QRectF(QPointF(0, 0), frame.size()));
        m_panel->setShape(all);
    }
    // Built only when what it follows changed: a resting mascot lays out at every frame.
    const InputShapeKey key {frame, m_state.size.untracked(), notch.height() + hang, m_state.shown.untracked()};
    if (key != m_inputShapeKey) {
        m_inputShapeKey = key;
        m_panel->setInputShape(
            key.shown ? MascotView::bodyOutline(frame.width(), key.size, key.hanging) : QPainterPath());
    }
    // The bubble is measured only while there is one to place.
    if (!m_state.bubble.untracked())
        return;
    // Beside the notch as it settles: a peek widening it for a moment passes under the bubble
    // rather than pushing it aside and back while the user reaches for a chip.
    const QSizeF settled = m_notch.state().closedShapeSize(m_model.hasLiveActivity());
    const double settledHang = std::max(settled.height() - notch.height(), 0.0);
    const QSize fitting = m_bubbleView->fittingSize();
    const int x = int(std::round(g.center().x() + 1 + std::max(settled.width(), notch.width()) / 2 + 8));
    const int top = int(std::round(g.top() + notch.height() + 6 + 0.15 * settledHang));
    const QRect bubble(x, top, fitting.width(), fitting.height());
    if (m_bubblePanel->frame() != bubble) {
        m_bubblePanel->setFrame(bubble);
        QPainterPath all;
        all.addRect(QRectF(QPointF(0, 0), bubble.size()));
        m_bubblePanel->setShape(all);
    }
}

double MascotController::idleSeconds()
{
    if (m_idle.readAt.isValid() && since(m_idle.readAt) < 1)
        return m_idle.seconds;
    const double seconds = m_model.platform().idleTime().secondsSinceLastInput();
    m_idle = {std::isfinite(seconds) && seconds > 0 ? seconds : 0, now()};
    return m_idle.seconds;
}

bool MascotController::musicPlaying() const
{
    // The players' own broadcasts, heard whether or not the music setting runs the helper.
    return m_music.playing();
}

MascotExpression MascotController::restingFace()
{
    if (m_fidget && now() < m_fidget->until)
        return m_fidget->face;
    m_fidget.reset();
    return MascotRules::restingFace(idleSeconds(), musicPlaying());
}

void MascotController::settleRestingFace()
{
    const MascotExpression target = restingFace();
    const MascotExpression current = m_state.expression.untracked();
    if (target == current)
        return;
    if (MascotRules::yawnsBetween(current, target)) {
        m_fidget = Fidget {MascotExpression::yawning, now().addMSecs(2200)};
        m_state.expression = MascotExpression::yawning;
        return;
    }
    m_state.expression = target;
}

void MascotController::choose(const QString& id)
{
    const auto found = m_chipActions.find(id);
    const std::function<void()> action = found != m_chipActions.end() ? found->second : nullptr;
    m_chipActions.clear();
    if (action)
        action();
}

void MascotController::startFrameTimer()
{
    const bool fast = m_state.size.untracked() != MascotSize::tiny || m_state.waving.untracked();
    const double interval = fast ? fastFrameInterval : slowFrameInterval;
    if (m_frameTimer.isActive() && std::abs(m_frameInterval - interval) < 0.001)
        return;
    m_frameInterval = interval;
    armFrameTimer();
}

void MascotController::armFrameTimer()
{
    // On the grid of whole intervals, which holds the whole seconds the coarse timers wake on; a
    // frame held up (a busy thread, a suspended machine) is followed by the next point of it.
    const FrameBeat& beat = FrameBeat::shared();
    m_frameDue = FrameClock::nextFrame(std::max(beat.now(), m_frameDue), m_frameInterval);
    m_frameTimer.at(m_frameDue, m_frameInterval == fastFrameInterval ? fastTolerance : slowTolerance);
}

void MascotController::observeSettings()
{
    std::weak_ptr<MascotController*> alive = m_alive;
    m_settingsObservation = withObservationTracking([this] { (void)m_model.settings(); },
        [alive] {
            // Acted on at the next turn, once the whole change is in place; fires once per arming.
            QTimer::singleShot(0, [alive] {
                if (const auto self = alive.lock())
                    (*self)->settingsChanged();
            });
        });
}

void MascotController::settingsChanged()
{
    if (!canShow())
        hide();
    else if (m_model.settings.untracked().mascotStays)
        restIfStaying();
    else if (m_state.size.untracked() == MascotSize::tiny && !m_state.bubble.untracked())
        hide();
    observeSettings();
}

} // namespace ostrel
