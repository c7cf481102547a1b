#pragma once

#include "Observation/Observation.h"
#include "Ostrel/Features/Notch/NotchState.h"
#include "OstrelCore/Models/NotchTab.h"
#include "OstrelCore/Support/DelayedSteps.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class PanelWindow;
struct Screen;
} // namespace platform

namespace viewkit {
class HostingView;
}

namespace ostrel {

class AppModel;
class PrompterInput;
class PrompterSession;
class StoredUserDefaults;
class VoiceAssistant;
struct Script;

// The one owner of the notch panel: decides what it shows (closed, a peek, open, …), turns the
// model's peeks into timed messages with a queue, opens on hover, click or drag and closes when
// the pointer leaves or the user clicks elsewhere, and keeps the panel at the top centre of the
// primary screen. Main thread only; every delayed step goes through `steps`.
class NotchController : public QObject {
    Q_OBJECT
public:
    // Builds the panel with its root view and shows the closed notch; a peek already waiting on
    // the model shows at the next turn of the steps, once the owner has set the hooks.
    NotchController(AppModel& model, DelayedSteps& steps);
    ~NotchController() override;

    AppModel& model() const { return m_model; }
    NotchState& state() { return m_state; }
    platform::PanelWindow& panel() const { return *m_panel; }
    viewkit::HostingView& view() const { return *m_view; }

    // Opens the panel on `tab` (the current tab when none), or closes it when open.
    void toggle(std::optional<NotchTab> tab);
    void open(std::optional<NotchTab> tab);
    void setMode(const NotchMode& mode);
    // A peek's own button ended it: it goes at once and the notch closes; queued peeks keep waiting.
    void dismissPeek();
    // The shown peek ends at once, as if its time were up: the next queued peek shows, else the notch closes.
    void endPeek();
    // A pick from the open clipboard tab was written back: the panel closes and, when the user
    // asked for it, the pick is pasted into the window in front.
    void finishClipboardPick();
    // The clipboard shortcut: opens the clipboard tab with its search field taking the keyboard,
    // or closes it when it is open. The window that had the keyboard gets it back on closing.
    void openClipboardPicker();

    // The teleprompter takes the panel for `script`, replacing a run already active, and counts
    // down from 3. Peeks are dropped while it runs; the panel takes keys and scrolls over it.
    void startPrompter(const Script& script);
    // Ends the run and closes the notch, or opens the scripts tab.
    void endPrompter(bool showScripts);
    // Space plays or pauses, Escape ends, Left and Right step the speed, Down and Up scroll; `key`
    // is a Qt key code. True when the key was one of them and a run is active.
    bool handlePrompterKey(int key);

    // The assistant's card shows, or follows its new height; peeks wait until it ends.
    void showVoice(VoiceAssistant& assistant);
    // The card closes; the first waiting peek shows in its place.
    void endVoice();
    // The panel takes the keyboard, where the open tab allows it (the clipboard's search field).
    void takeKeyboard();
    // The assistant goes away before the notch: nothing shows or keeps it any more.
    void forgetVoice();
    // The pointer entered or left the notch shape.
    void hoverChanged(bool inside);
    // A click on the closed notch.
    void clicked();
    // A drag out of the panel started (`dragging` is set first); closes the panel once the buttons
    // are up while the pointer is elsewhere.
    void pollDragEnd();
    // A drag entered the notch: the panel opens on the shelf.
    void dropTargetChanged(bool targeted);
    // Whether a volume or brightness peek may show now.
    bool canShowLevel() const;
    // Lays out now and again after 1 s and 3 s, as screens settle after a change.
    void relayoutWhenSettled();
    void layoutWindow(bool immediate);
    // Where the panel should be now; none without a screen.
    std::optional<QRect> expectedFrame();
    // The periodic check that the panel sits where it should and the server agrees.
    void verifyPlacement();

    // A drag that started in the panel is under way.
    bool dragging = false;
    // Told when a peek is about to show, and after every mode change.
    std::function<void(const Peek&)> onPeek = [](const Peek&) {};
    std::function<void(const NotchMode&, const NotchMode&)> onModeChange = [](const NotchMode&, const NotchMode&) {};

    // Peeks waiting to show, oldest first.
    const QList<Peek>& queuedPeeks() const { return m_queuedPeeks; }

private:
    void show(const Peek& peek);
    // The pointer left: the panel or peek closes a moment later unless it comes back.
    void closeAfterLeaving();
    // Shows `peek` for its time.
    void present(const Peek& peek);
    void peekEnded();
    void updateKeyAccess();
    void observeModel();
    void modelChanged();
    // Memory is sampled live only while the open panel shows it (the memory view or the rewind
    // tab); a switch from one to the other starts the loop again, so the view coming in gets a
    // round of its own at once.
    void followMemorySampling();
    std::optional<platform::Screen> screen() const;
    void updateNotchSize(const platform::Screen& screen);
    void updateIslandLayout(const platform::Screen& screen);
    bool serverBoundsDiffer() const;
    void replacePanel();
    void watchClicksOutside(bool watch);
    // Where a teleprompter recording went: onto the shelf, and the run still active says so.
    void recordingFinished(const std::weak_ptr<PrompterSession>& recorded, const QString& file, double seconds);
    void observeScreens();
    // Schedules `step` on this controller, which it skips once the controller is gone.
    DelayedSteps::Handle later(double seconds, std::function<void(NotchController&)> step);

    AppModel& m_model;
    DelayedSteps& m_steps;
    NotchState m_state;
    // The theme and accent the notch draws with, as the settings store them.
    std::unique_ptr<StoredUserDefaults> m_defaults;
    std::unique_ptr<platform::PanelWindow> m_panel;
    viewkit::HostingView* m_view = nullptr;
    int m_serverMismatches = 0;
    DelayedSteps::Handle m_hoverWork;
    DelayedSteps::Handle m_peekWork;
    DelayedSteps::Handle m_shrinkWork;
    DelayedSteps::Handle m_panelMessageWork;
    bool m_hovering = false;
    // The pointer came onto the notch while the panel was open.
    bool m_hoverFromPanel = false;
    QList<Peek> m_queuedPeeks;
    // The tab the memory loop was last started for; it says nothing while the loop is stopped.
    std::optional<NotchTab> m_memorySampledFor;
    QTimer m_placementTimer;
    viewkit::Observation m_observation;
    QMetaObject::Connection m_clickOutside;
    // The teleprompter's key and scroll handling, while it runs.
    std::unique_ptr<PrompterInput> m_prompterInput;
    // The last ended run: a view built for it may still be on screen, or running the close
    // control that ended it, until the next render.
    std::shared_ptr<PrompterSession> m_endedPrompter;
    // Cleared when the controller goes, so that steps still pending do nothing.
    std::shared_ptr<NotchController*> m_alive;
};

} // namespace ostrel
