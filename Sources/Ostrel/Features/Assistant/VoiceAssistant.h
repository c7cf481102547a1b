#pragma once

#include "Observation/Observable.h"
#include "Ostrel/Features/Assistant/FocusedField.h"
#include "Ostrel/Features/Assistant/VoicePhase.h"
#include "OstrelCore/Dictation/CorrectionLearner.h"
#include "OstrelCore/Models/AppKind.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "OstrelCore/Voice/VoiceCommand.h"
#include "Platform/Accessibility.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class PlatformServices;
class VoiceRecognizer;
struct RunningApplication;
} // namespace platform

namespace ostrel {

class ActionRunner;
class AppModel;
class AssistantBrain;
class CorrectionWatcher;
class MascotController;
enum class MascotExpression;
class SpeechRecorder;

// The hold-to-talk assistant: turns the talk key's press, hold and release into listening,
// thinking and a card in the notch, and carries out what was heard (dictation, a command, a
// rewrite of the selection, a question). Each hold has a run number; a newer hold or a dismissal
// stops older pipelines from changing the display. The focused field is read through the
// accessibility queue: listening starts at once, and a hold's pipeline waits for what was read.
// Main thread only.
class VoiceAssistant : public QObject {
    Q_OBJECT

public:
    // What was in front when a hold started: its dictation goes only there.
    struct Target {
        std::optional<qint64> processIdentifier;
        std::optional<platform::AccessibleElement> field;
        bool operator==(const Target&) const = default;
    };
    // The height the voice panel measured for a phase.
    struct Measured {
        VoicePhase phase;
        double height = 0;
        bool operator==(const Measured&) const = default;
    };

    // `delays` stays the caller's; the brain and the actions ask the web through the model's client.
    // The mascot, when there is one, is held while the key is and wears the face of each phase.
    VoiceAssistant(AppModel& model, platform::PlatformServices& platform, DelayedSteps& delays,
        MascotController* mascot = nullptr, QObject* parent = nullptr);
    ~VoiceAssistant() override;

    // How long after its creation the assistant warms the recogniser up and moves the keys of
    // earlier builds: after the start has settled (tray icon docked, first frames drawn), so neither
    // competes with it. A talk key pressed earlier still listens, and its brain moves the keys
    // before it reads one. The contact names the recogniser is given as hints are loaded as the
    // first hold starts listening, and serve the holds after it.
    static constexpr double warmUpDelaySeconds = 4;
    // How many contact names, about, the recogniser is given as hints.
    static constexpr int contactHintLimit = 300;

    // The talk key's four events.
    void keyDown();
    void keyCancelled();
    void begin();
    void end();
    // Ends the voice mode now.
    void dismiss();

    // From the voice panel.
    void setHovered(bool hovered);
    void measured(double height, const VoicePhase& phase);
    void copyAnswer();
    // The voice panel's height below the notch for the current phase: the height measured for it,
    // else an estimate. Observed: re-read when the phase, the measurement or a notice's transcript changes.
    double contentHeight() const;

    viewkit::Observable<VoicePhase> phase;
    viewkit::Observable<QString> transcript;
    viewkit::Observable<float> level {0};
    viewkit::Observable<bool> dictating {false};
    viewkit::Observable<QString> working {QStringLiteral("Thinking…")};
    viewkit::Observable<std::optional<Measured>> measuredHeight;
    viewkit::Observable<bool> hovered {false};

    // Set by start-up: the notch enters and leaves its voice mode.
    std::function<void()> showVoice = [] {};
    std::function<void()> endVoice = [] {};

    AppModel& model() const { return m_model; }
    AssistantBrain& brain() const { return *m_brain; }
    ActionRunner& actions() const { return *m_actions; }
    platform::VoiceRecognizer& recognizer() const { return *m_recognizer; }
    qint64 generation() const { return m_generation; }
    // The address book's names, loaded once after the start; empty until then.
    const QStringList& contactNames() const { return m_contactNames; }

    // Routes the finished text of hold `run`; `finished` runs once it was carried out or dropped.
    void handle(const QString& text, qint64 run, bool dictating, const std::optional<QString>& selection, AppKind kind,
        bool hinglish, const Target& target, std::function<void()> finished);
    // Types `text` at the caret of the front application, spaced from its neighbours, once the
    // caret's neighbours have been read.
    void type(const QString& text);
    // The user's corrections of typed dictation, into the dictionary and the learned fixes.
    void learn(const QList<CorrectionLearner::Fix>& fixes);

    // How long a pipeline may take before the next hold's routing stops waiting for it.
    static constexpr int pipelineLimitMs = 60'000;

private:
    struct Pipeline;
    struct Hold;

    bool accessReady() const;
    void requestAccess();
    // Asks for the focused field and starts the recogniser; false when it could not start.
    bool startListening(QString* failure);
    // Starts reading what the hold listens for: the application in front and its focused field.
    void captureHold();
    bool hinglish() const;
    // Shows the card as it is now, the mascot beside it placed to match.
    void showCard();
    void present(const VoicePhase& shown);
    // The mascot's face for the card shown; nothing without a mascot.
    void face(MascotExpression expression, std::optional<QString> emote = std::nullopt);
    // The microphone or the recogniser could not listen: the card says why.
    void cannotListen(const QString& reason);
    void scheduleHide(double seconds);
    void runPipeline(qint64 run, std::shared_ptr<SpeechRecorder> recorder, std::shared_ptr<Hold> hold,
        std::shared_ptr<Pipeline> previous, std::shared_ptr<Pipeline> own);

    void finishDictation(const QString& text, AppKind kind, bool hinglish, std::function<void(const QString&)> done);
    // Types a finished dictation where its hold was, or leaves it on the clipboard when the user
    // moved on; `done` runs once it was either, told whether it was typed.
    void deliverDictation(const QString& text, const Target& target, std::function<void(bool)> done);
    // Types `text` at `caret`, spaced from its neighbours, and watches the field for corrections.
    void typeAt(const QString& text, const FocusedField::Caret& caret);
    void perform(const VoiceCommand& command, qint64 run, std::function<void()> finished);
    void rewriteSelection(const QString& how, qint64 run, std::function<void()> finished);
    void answer(qint64 run, std::function<void()> finished);

    AppModel& m_model;
    platform::PlatformServices& m_platform;
    MascotController* const m_mascot;
    std::unique_ptr<AssistantBrain> m_brain;
    std::unique_ptr<ActionRunner> m_actions;
    std::unique_ptr<platform::VoiceRecognizer> m_recognizer;
    std::unique_ptr<CorrectionWatcher> m_watcher;
    QTimer m_hide;
    qint64 m_generation = 0;
    bool m_earlyStart = false;
    std::optional<QString> m_selection;
    // What the current hold read as it started listening.
    std::shared_ptr<Hold> m_hold;
    QStringList m_contactNames;
    bool m_contactNamesAsked = false;
    std::shared_ptr<Pipeline> m_pipeline;
    DelayedSteps::Handle m_warmUp;
};

} // namespace ostrel
