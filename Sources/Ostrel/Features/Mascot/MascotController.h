#pragma once

#include "Observation/Observation.h"
#include "Ostrel/Features/Mascot/MascotState.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "ViewKit/FrameBeat.h"

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {
class NowPlayingWatcher;
class PanelWindow;
struct Screen;
} // namespace platform
namespace viewkit {
class HostingView;
class WindowFade;
} // namespace viewkit

namespace ostrel {

class AppModel;
class NotchController;
struct NotchMode;
struct Peek;
class StoredUserDefaults;

// Owns the mascot for the application's run: its state, the panel it hangs in under the notch
// (below the notch panel, the pointer passing through it) and its speech bubble's panel (above,
// taking clicks). Shows, rests and hides it, reacts to the notch, checks in while the user works,
// and animates eyes, blinks and tickles on a frame timer that runs only while it is out. Every
// delayed step goes through `steps` and acts only for the appearance it was scheduled in.
class MascotController : public QObject {
    Q_OBJECT
public:
    using Actions = std::map<QString, std::function<void()>>;

    MascotController(AppModel& model, NotchController& notch, DelayedSteps& steps);
    ~MascotController() override;

    MascotState& state() { return m_state; }
    platform::PanelWindow& panel() const { return *m_panel; }
    platform::PanelWindow& bubblePanel() const { return *m_bubblePanel; }
    viewkit::HostingView& view() const { return *m_view; }
    viewkit::HostingView& bubbleView() const { return *m_bubbleView; }
    // The frame timer's interval in seconds; none while no timer runs.
    std::optional<double> frameInterval() const;

    // Set by the voice assistant while it holds the mascot.
    bool held = false;
    // Uniform in [0, 1): the check-ins', fidgets' and blinks' chances.
    std::function<double()> random;

    bool canShow() const;
    bool resting() const;
    void peek(MascotExpression expression, std::optional<QString> emote, std::optional<MascotBubble> bubble,
        Actions actions, double seconds);
    void wave(MascotExpression expression, MascotSize size, std::optional<QString> emote,
        std::optional<MascotBubble> bubble, double seconds);
    void setExpression(MascotExpression expression, std::optional<QString> emote);
    void rest();
    void hide();
    void restOrHide();
    void restIfStaying();
    void layout();
    MascotExpression restingFace();
    void settleRestingFace();
    void choose(const QString& id);

    // Reactions to the notch and the model.
    void react(const Peek& peek);
    void notchModeChanged(const NotchMode& old, const NotchMode& now);
    void tidiedUp();

    // The minute's check-in and what it may start.
    void considerCheckIn();
    void sayHi();
    void introduceOnce();

    // One animation step.
    void frame();

private:
    QDateTime now() const;
    double since(const QDateTime& moment) const;
    // Runs `work` after `seconds` if the appearance it was scheduled in is still the current one.
    void after(double seconds, std::function<void(MascotController&)> work);
    void scheduleEnd(double seconds, std::function<void(MascotController&)> work);
    void newAppearance();
    void showPanel();
    void showBubble(bool fade);
    void startFrameTimer();
    // Waits for the next point of the frame interval's grid.
    void armFrameTimer();
    void observeSettings();
    void settingsChanged();
    double idleSeconds();
    bool musicPlaying() const;

    std::optional<QString> moodSlotDue();
    void askMood(const QString& slot);
    void answerMood(const QString& id);
    void logMood(const QString& id);
    void considerFidget();

    void checkTickle(QPointF pointer);
    void startTickle();
    void cycleTickleFaces();
    void endTickle();

    AppModel& m_model;
    NotchController& m_notch;
    DelayedSteps& m_steps;
    // Asked for from the start, so that it hears every player's broadcast from then on.
    const platform::NowPlayingWatcher& m_music;
    MascotState m_state;
    std::unique_ptr<StoredUserDefaults> m_defaults;
    std::unique_ptr<platform::PanelWindow> m_panel;
    std::unique_ptr<platform::PanelWindow> m_bubblePanel;
    viewkit::HostingView* m_view = nullptr;
    viewkit::HostingView* m_bubbleView = nullptr;
    std::unique_ptr<viewkit::WindowFade> m_bubbleFade;
    static constexpr double fastFrameInterval = 1.0 / 30;
    static constexpr double slowFrameInterval = 0.125;
    // The frame timer: frames wait on the UI thread's frame beat, on the grid of their interval,
    // so that they share their wakeups with the other frame loops on screen (the equaliser's).
    viewkit::FrameBeat::Wait m_frameTimer;
    double m_frameInterval = 0;
    // The frame last asked for: the next one comes after it, even if it is served a hair early.
    double m_frameDue = 0;
    QTimer m_moodTimer;
    // What the panel's input shape was last built for.
    struct InputShapeKey {
        QRect frame;
        MascotSize size;
        double hanging;
        bool shown;
        bool operator==(const InputShapeKey&) const = default;
    };
    std::optional<InputShapeKey> m_inputShapeKey;
    DelayedSteps::Handle m_hideWork;
    // Counts appearances, so that a delayed step can tell whether its own is still on.
    quint64 m_appearance = 0;
    QDateTime m_nextBlink;
    // When the blink under way ends; the frame nearest to it opens the eyes.
    std::optional<QDateTime> m_blinkEnds;
    QPointF m_lastMouse;
    // Where the eyes aim, moved at every frame; `state.look` follows it in steps that show.
    QPointF m_gaze;
    QDateTime m_mouseStill;
    QDateTime m_lastCheckIn;
    QDateTime m_lastWave;
    struct Before {
        MascotSize size;
        MascotExpression expression;
        std::optional<QString> emote;
    };
    std::optional<Before> m_beforeTickle;
    QDateTime m_tickleStarted;
    std::optional<QDateTime> m_pointerLeft;
    struct Fidget {
        MascotExpression face;
        QDateTime until;
    };
    std::optional<Fidget> m_fidget;
    struct Idle {
        double seconds = 0;
        QDateTime readAt;
    };
    Idle m_idle;
    Actions m_chipActions;
    viewkit::Observation m_settingsObservation;
    // Cleared when the controller goes, so that steps still pending do nothing.
    std::shared_ptr<MascotController*> m_alive;
};

} // namespace ostrel
