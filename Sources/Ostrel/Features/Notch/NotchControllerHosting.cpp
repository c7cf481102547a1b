// The notch lent to the teleprompter, the voice card and the clipboard picker.
#include "Ostrel/Features/Notch/NotchController.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Notch/PrompterInput.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Support/FormatClock.h"
#include "Platform/PanelWindow.h"
#include "Platform/WhenReady.h"
#include "ViewKit/HostingView.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>

Q_LOGGING_CATEGORY(notchLog, "app.tavrin.mac.notch")

namespace ostrel {

namespace {

constexpr std::array speeds {PrompterSpeed::slow, PrompterSpeed::normal, PrompterSpeed::fast};
// Up and Down move the script by this many font sizes.
constexpr double arrowLines = 1.4;

// One step slower (-1) or faster (+1), staying at the ends.
PrompterSpeed stepped(PrompterSpeed speed, int step)
{
    const auto found = std::find(speeds.begin(), speeds.end(), speed);
    const int index = found == speeds.end() ? 1 : int(found - speeds.begin());
    return speeds[std::clamp(index + step, 0, int(speeds.size()) - 1)];
}

} // namespace

void NotchController::openClipboardPicker()
{
    const NotchMode& mode = m_state.mode.untracked();
    if (mode.is(NotchMode::Case::prompter))
        return;
    if (mode.is(NotchMode::Case::open) && m_model.tab.untracked() == NotchTab::clipboard) {
        setMode(NotchMode::closed());
        return;
    }
    open(NotchTab::clipboard);
    m_panel->setAllowsKey(true);
    m_panel->makeKey();
    m_model.clipboardSearchFocus = m_model.clipboardSearchFocus.untracked() + 1;
    m_model.completeTourStep(TourStep::clipboardShortcut);
}

void NotchController::takeKeyboard()
{
    // The tab may have changed since the model was last followed.
    updateKeyAccess();
    if (m_panel->allowsKey())
        m_panel->makeKey();
}

void NotchController::startPrompter(const Script& script)
{
    m_model.completeTourStep(TourStep::teleprompter);
    // The old run ends; the mode, the input handling and the window stay as they are for the new one.
    if (const std::shared_ptr<PrompterSession> running = m_state.prompter.untracked()) {
        running->end();
        m_endedPrompter = running;
    }
    auto session = std::make_shared<PrompterSession>(script, m_model.platform(), m_model.clock(), m_steps);
    const std::weak_ptr<NotchController*> alive = m_alive;
    session->makeRecordingURL = [alive, title = script.title]() -> QString {
        const auto controller = alive.lock();
        if (!controller)
            throw OstrelError::invalid(QStringLiteral("Recording isn't available."));
        return (*controller)->m_model.newVoiceNoteURL(title);
    };
    session->playSyncClap = m_model.settings.untracked().recordingSyncClap;
    session->onRecordingFinished
        = [alive, recorded = std::weak_ptr<PrompterSession>(session)](const QString& file, double seconds) {
              if (const auto controller = alive.lock())
                  (*controller)->recordingFinished(recorded, file, seconds);
          };
    m_state.prompter = session;
    m_peekWork.cancel();
    m_queuedPeeks.clear();
    setMode(NotchMode::prompter());
    // X11 has no way to keep a window out of screenshots and screen recordings.
    qCInfo(notchLog, "Screen capture can't leave the teleprompter out on this desktop");
    // Started from a click in Tavrin, it takes the keyboard at once, so Space and Esc reach it
    // wherever the click was; a click elsewhere takes the keyboard back.
    m_panel->setAllowsKey(true);
    m_panel->makeKey();
    if (!m_model.prompterActive.untracked())
        m_model.prompterActive = true;
    m_prompterInput.reset();
    m_prompterInput = std::make_unique<PrompterInput>(
        *m_view, [this](int key) { return handlePrompterKey(key); },
        [this](double points) {
            if (const std::shared_ptr<PrompterSession> running = m_state.prompter.untracked())
                running->scroll(points);
        });
    session->startCountdown();
}

void NotchController::recordingFinished(
    const std::weak_ptr<PrompterSession>& recorded, const QString& file, double seconds)
{
    platform::whenReady(m_model.addVoiceNote(file, seconds), this,
        [this, recorded, file, seconds](const std::optional<AppModel::VoiceNote>& note) {
            const std::shared_ptr<PrompterSession> session = recorded.lock();
            const bool running = session && session == m_state.prompter.untracked();
            if (!note) {
                // The recording stays where it was made, for the user to find.
                qCWarning(notchLog, "Couldn't add the voice note %s to the shelf", qPrintable(file));
                const QString failure = QStringLiteral("Couldn't save the voice note");
                if (running)
                    session->showMessage(failure);
                else
                    m_model.peek = Peek {Peek::Message {failure, Peek::Message::warningSymbol}};
                return;
            }
            if (!running)
                return;
            const QString where
                = note->exported ? QStringLiteral("Videos \u203A Tavrin and your Shelf") : QStringLiteral("your Shelf");
            session->showMessage(QStringLiteral("Voice note (%1) saved to %2").arg(formatClock(seconds), where));
        });
}

void NotchController::endPrompter(bool showScripts)
{
    const std::shared_ptr<PrompterSession> session = m_state.prompter.untracked();
    m_state.prompter = nullptr;
    m_prompterInput.reset();
    m_panel->setAllowsKey(false);
    m_panel->resignKey();
    m_model.prompterActive = false;
    if (showScripts)
        open(NotchTab::scripts);
    else
        setMode(NotchMode::closed());
    // After the mode change, so that its recording report finds no active run.
    if (session)
        session->end();
    m_endedPrompter = session;
}

bool NotchController::handlePrompterKey(int key)
{
    const std::shared_ptr<PrompterSession> session = m_state.prompter.untracked();
    if (!session)
        return false;
    switch (key) {
    case Qt::Key_Space: session->togglePlay(); return true;
    case Qt::Key_Escape: endPrompter(false); return true;
    case Qt::Key_Left:
    case Qt::Key_Right: session->setSpeed(stepped(session->speed(), key == Qt::Key_Left ? -1 : 1)); return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        session->scroll((key == Qt::Key_Down ? arrowLines : -arrowLines) * session->fontSize());
        return true;
    default: return false;
    }
}

void NotchController::showVoice(VoiceAssistant& assistant)
{
    if (m_state.prompter.untracked())
        return;
    m_state.voice = &assistant;
    m_peekWork.cancel();
    if (m_state.mode.untracked().is(NotchMode::Case::voice))
        layoutWindow(false);
    else
        setMode(NotchMode::voice());
}

void NotchController::forgetVoice()
{
    endVoice();
    m_state.voice = nullptr;
}

void NotchController::endVoice()
{
    if (!m_state.mode.untracked().is(NotchMode::Case::voice))
        return;
    if (m_queuedPeeks.isEmpty()) {
        setMode(NotchMode::closed());
        return;
    }
    // Straight to the waiting peek: whoever follows the mode hears of closed → peek, not of voice → closed.
    m_state.mode = NotchMode::closed();
    show(m_queuedPeeks.takeFirst());
}

} // namespace ostrel
