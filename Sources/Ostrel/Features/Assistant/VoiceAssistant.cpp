#include "Ostrel/Features/Assistant/VoiceAssistant.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Actions/ActionRunner.h"
#include "Ostrel/Features/Keys/CorrectionWatcher.h"
#include "Ostrel/Features/Keys/KeyLog.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Dictation/PersonalDictionary.h"
#include "OstrelCore/Speech/SpeechRecorder.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/AccessibilityQueue.h"
#include "Platform/ContactsLookup.h"
#include "Platform/Microphone.h"
#include "Platform/Pasteboard.h"
#include "Platform/PlatformServices.h"
#include "Platform/SpeechEngine.h"
#include "Platform/VoiceRecognizer.h"
#include "Platform/Workspace.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace ostrel {

// One release's pipeline: later ones wait until it finished, or until it ran out of time.
struct VoiceAssistant::Pipeline {
    bool finished = false;
    std::vector<std::function<void()>> waiting;
    QTimer limit;

    void finish()
    {
        if (std::exchange(finished, true))
            return;
        limit.stop();
        for (auto& next : std::exchange(waiting, {}))
            next();
    }
    void then(std::function<void()> next)
    {
        if (finished)
            return next();
        waiting.push_back(std::move(next));
    }
};

// What a hold read as it started listening: the application in front and its window's title at
// once, its focused field once the accessibility queue answered. The hold's pipeline waits for
// the field.
struct VoiceAssistant::Hold {
    std::optional<platform::RunningApplication> front;
    std::optional<QString> title;
    std::optional<FocusedField::Capture> field;
    std::vector<std::function<void()>> waiting;

    void read(const FocusedField::Capture& capture)
    {
        field = capture;
        for (auto& next : std::exchange(waiting, {}))
            next();
    }
    void then(std::function<void()> next)
    {
        if (field)
            return next();
        waiting.push_back(std::move(next));
    }
    AppKind kind() const { return front ? appKindOf(front->bundleIdentifier, title) : AppKind::other; }
    Target target() const
    {
        return {front ? std::optional<qint64>(front->processIdentifier) : std::nullopt, field->element};
    }
};

const char* VoicePhase::caseName() const
{
    switch (kind) {
    case Kind::idle: return "idle";
    case Kind::listening: return "listening";
    case Kind::thinking: return "thinking";
    case Kind::answer: return "answer";
    case Kind::typed: return "typed";
    case Kind::notice: return "notice";
    case Kind::done: return "done";
    }
    return "idle";
}

VoiceAssistant::VoiceAssistant(AppModel& model, platform::PlatformServices& platform, DelayedSteps& delays,
    MascotController* mascot, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_platform(platform)
    , m_mascot(mascot)
{
    // The accessibility service starts following the focus now, beside the event loop.
    (void)platform.accessibility();
    m_brain = model.makeBrain();
    ActionRunner::Dependencies deps = ActionRunner::Dependencies::of(
        platform, model.clock(), delays, model.http(), [&model] { return model.settings.untracked().emailApp; });
    deps.firstName = [&model] { return model.settings.untracked().firstName(); };
    deps.brain = m_brain.get();
    deps.meetings = [&model]() -> MeetingNotesControl* { return model.meetings.untracked(); };
    m_actions = std::make_unique<ActionRunner>(std::move(deps));
    m_recognizer = std::make_unique<platform::VoiceRecognizer>(platform.microphone(), platform.speechEngine());

    QPointer<VoiceAssistant> self(this);
    m_recognizer->onTranscript = [self](const QString& heard) {
        if (self)
            self->transcript = heard;
    };
    m_recognizer->onLevel = [self](float heard) {
        if (!self)
            return;
        self->level = heard;
        // The mascot's mouth follows the voice.
        if (self->m_mascot)
            self->m_mascot->state().level = heard;
    };
    m_recognizer->onFailure = [self](const QString& reason) {
        // A failed early start is tried again when the hold begins; only a listening card says why.
        if (self && self->phase.untracked().is(VoicePhase::Kind::listening))
            self->cannotListen(reason);
    };
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, [this] {
        if (!hovered.untracked())
            dismiss();
    });
    m_warmUp = delays.after(warmUpDelaySeconds, [self] {
        if (!self)
            return;
        self->m_recognizer->warmUp();
        // Keys of earlier builds show under their service in the settings from then on.
        self->m_brain->migrateKeys();
    });
}

VoiceAssistant::~VoiceAssistant()
{
    m_warmUp.cancel();
}

bool VoiceAssistant::accessReady() const
{
    // Linux asks no permission: listening works once the recogniser's model and a microphone are there.
    return m_platform.speechEngine().isAvailable() && m_platform.microphone().requestAccess();
}

void VoiceAssistant::requestAccess()
{
    const bool engine = m_platform.speechEngine().isAvailable();
    present(VoicePhase::notice(engine ? QStringLiteral("No microphone was found. Connect one, then hold the key again.")
                                      : QStringLiteral("Speech recognition isn't installed. Install the package "
                                                       "pocketsphinx-en-us, then hold the key again."),
        QStringLiteral("mic.slash"), false));
    scheduleHide(7);
}

bool VoiceAssistant::hinglish() const
{
    return m_model.settings.untracked().speechLanguage == SpeechLanguage::hinglish && m_brain->speechKey().has_value();
}

void VoiceAssistant::captureHold()
{
    auto hold = std::make_shared<Hold>();
    hold->front = m_platform.workspace().frontmostApplication();
    hold->title = m_platform.workspace().frontWindowTitle();
    m_hold = hold;
    dictating = false;
    QPointer<VoiceAssistant> self(this);
    m_platform.accessibility().ask(&FocusedField::capture, [self, hold](const FocusedField::Capture& field) {
        hold->read(field);
        if (self && self->m_hold == hold)
            self->dictating = field.editable;
    });
}

bool VoiceAssistant::startListening(QString* failure)
{
    captureHold();
    // Names help the recogniser spell people. They are read beside the event loop, once, when the
    // user first talks: the address book's libraries would otherwise stay loaded in every run.
    if (!std::exchange(m_contactNamesAsked, true)) {
        QPointer<VoiceAssistant> self(this);
        m_platform.contacts().namesForHints(contactHintLimit, [self](const QStringList& names) {
            if (self)
                self->m_contactNames = names;
        });
    }
    const AppSettings& settings = m_model.settings.untracked();
    m_recognizer->hints
        = PersonalDictionary::words(settings.dictionaryWords) + PersonalDictionary::hintsOnly() + m_contactNames;
    m_recognizer->records = hinglish();
    try {
        m_recognizer->start();
        return true;
    } catch (const std::exception& error) {
        if (failure)
            *failure = QString::fromUtf8(error.what());
        return false;
    }
}

void VoiceAssistant::keyDown()
{
    if (m_model.prompterActive.untracked() || !accessReady() || m_recognizer->isListening())
        return;
    m_hide.stop();
    transcript = QString();
    m_earlyStart = startListening(nullptr);
}

void VoiceAssistant::keyCancelled()
{
    if (!std::exchange(m_earlyStart, false))
        return;
    m_recognizer->cancel();
    scheduleHide(1.5);
    transcript = QString();
    level = 0;
}

void VoiceAssistant::begin()
{
    if (m_model.prompterActive.untracked())
        return;
    qCInfo(talkLog, "begin: phase %s, early %d, listening %d", phase.untracked().caseName(), int(m_earlyStart),
        int(m_recognizer->isListening()));
    m_hide.stop();
    ++m_generation;
    working = QStringLiteral("Thinking…");
    if (!accessReady())
        return requestAccess();
    if (!m_earlyStart || !m_recognizer->isListening()) {
        transcript = QString();
        QString failure;
        if (!startListening(&failure)) {
            m_earlyStart = false;
            cannotListen(failure.isEmpty() ? QStringLiteral("Couldn't start listening.") : failure);
            return;
        }
    }
    m_earlyStart = false;
    phase = VoicePhase::listening();
    showVoice();
    if (m_mascot && m_model.settings.untracked().mascotEnabled) {
        m_mascot->held = true;
        m_mascot->peek(MascotExpression::listening, std::nullopt, std::nullopt, {}, 120);
    }
}

void VoiceAssistant::cannotListen(const QString& reason)
{
    level = 0;
    present(VoicePhase::notice(reason, QStringLiteral("mic.slash"), false));
    scheduleHide(5);
}

void VoiceAssistant::end()
{
    if (!phase.untracked().is(VoicePhase::Kind::listening)) {
        qCInfo(talkLog, "end ignored: phase %s, listening %d", phase.untracked().caseName(),
            int(m_recognizer->isListening()));
        return;
    }
    const qint64 run = m_generation;
    phase = VoicePhase::thinking();
    face(MascotExpression::thinking);
    std::shared_ptr<SpeechRecorder> recorder;
    if (hinglish()) {
        recorder = std::exchange(m_recognizer->recorder, nullptr);
        if (recorder)
            working = QStringLiteral("Understanding Hinglish…");
    }
    auto own = std::make_shared<Pipeline>();
    own->limit.setSingleShot(true);
    // A pipeline stuck on the network must not hold every later hold back.
    connect(&own->limit, &QTimer::timeout, this, [weak = std::weak_ptr<Pipeline>(own)] {
        if (const auto pipeline = weak.lock())
            pipeline->finish();
    });
    own->limit.start(pipelineLimitMs);
    runPipeline(run, recorder, m_hold, std::exchange(m_pipeline, own), own);
}

void VoiceAssistant::runPipeline(qint64 run, std::shared_ptr<SpeechRecorder> recorder, std::shared_ptr<Hold> hold,
    std::shared_ptr<Pipeline> previous, std::shared_ptr<Pipeline> own)
{
    QPointer<VoiceAssistant> self(this);
    const auto route = [self, run, hold, previous, own](const QString& text, bool fromHinglish) {
        const auto go = [self, text, run, hold, fromHinglish, own] {
            if (!self)
                return own->finish();
            const FocusedField::Capture& field = *hold->field;
            self->handle(text, run, field.editable, field.selection, hold->kind(), fromHinglish, hold->target(),
                [own] { own->finish(); });
        };
        if (previous)
            previous->then(go);
        else
            go();
    };
    m_recognizer->finish([self, run, recorder, hold, route, own](const QString& heard) {
        if (!self)
            return own->finish();
        if (run == self->m_generation)
            self->level = 0;
        // Nothing was heard because nothing could be: the reason, not "I didn't catch that".
        if (const std::optional<QString> failure = heard.isEmpty() ? self->m_recognizer->failure() : std::nullopt) {
            if (run == self->m_generation)
                self->cannotListen(*failure);
            return own->finish();
        }
        hold->then([self, recorder, hold, route, heard, own] {
            if (!self)
                return own->finish();
            const std::optional<QByteArray> wav = recorder ? recorder->takeWAV() : std::nullopt;
            if (!wav)
                return route(heard, false);
            const QString mode = hold->field->editable ? ostrel::mode(self->m_model.settings.untracked().hinglishOutput)
                                                       : ostrel::mode(HinglishOutput::english);
            self->m_brain->transcribeHinglish(
                *wav, mode, [heard, mode, route](const AssistantBrain::Transcribed& result) {
                    if (const auto* text = std::get_if<QString>(&result); text && !text->isEmpty())
                        return route(*text, mode != ostrel::mode(HinglishOutput::english));
                    if (const auto* failure = std::get_if<SarvamSpeech::Failure>(&result))
                        qCInfo(talkLog, "Hinglish failed, using this computer's result: %s", failure->what());
                    route(heard, false);
                });
        });
    });
}

void VoiceAssistant::showCard()
{
    showVoice();
    // The mascot beside the card follows its new size.
    if (m_mascot && m_mascot->state().shown.untracked())
        m_mascot->layout();
}

void VoiceAssistant::present(const VoicePhase& shown)
{
    phase = shown;
    showCard();
}

void VoiceAssistant::face(MascotExpression expression, std::optional<QString> emote)
{
    if (m_mascot)
        m_mascot->setExpression(expression, std::move(emote));
}

void VoiceAssistant::scheduleHide(double seconds)
{
    m_hide.stop();
    if (!phase.untracked().hidesByTime())
        return;
    m_hide.start(int(seconds * 1000));
}

void VoiceAssistant::setHovered(bool now)
{
    const bool was = hovered.untracked();
    hovered = now;
    if (was && !now)
        scheduleHide(3);
}

void VoiceAssistant::dismiss()
{
    m_hide.stop();
    ++m_generation;
    if (m_recognizer->isListening()) {
        qCInfo(talkLog, "dismiss cancelled a listen");
        m_recognizer->cancel();
    }
    m_earlyStart = false;
    phase = VoicePhase::idle();
    hovered = false;
    level = 0;
    endVoice();
    if (m_mascot && std::exchange(m_mascot->held, false))
        m_mascot->restOrHide();
}

void VoiceAssistant::measured(double height, const VoicePhase& measuredPhase)
{
    if (measuredPhase != phase.untracked() || measuredPhase.is(VoicePhase::Kind::idle))
        return;
    const std::optional<Measured>& stored = measuredHeight.untracked();
    if (stored && stored->phase == measuredPhase && std::abs(stored->height - height) < 1)
        return;
    measuredHeight = Measured {measuredPhase, height};
    showCard();
}

void VoiceAssistant::copyAnswer()
{
    if (!phase.untracked().is(VoicePhase::Kind::answer))
        return;
    platform::PasteboardItem item;
    item.text = phase.untracked().text;
    // The user chose to copy it: unmarked, so the clipboard history keeps it like any copy.
    m_platform.pasteboard().write(item, false);
    // After the dismissal, which closes the notch and has the mascot wave as it goes: the kiss is
    // what it goes with.
    dismiss();
    face(MascotExpression::kiss);
}

} // namespace ostrel
