#include "Ostrel/Features/Assistant/VoiceAssistant.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Actions/ActionRunner.h"
#include "Ostrel/Features/Keys/CorrectionWatcher.h"
#include "Ostrel/Features/Keys/KeyLog.h"
#include "Ostrel/Features/Keys/Typer.h"
#include "OstrelCore/Assistant/AnswerSource.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Assistant/UtteranceRules.h"
#include "OstrelCore/Mascot/MascotExpression.h"
#include "OstrelCore/Dictation/DictationCleaner.h"
#include "OstrelCore/Dictation/PersonalDictionary.h"
#include "OstrelCore/Voice/QuickAnswers.h"
#include "OstrelCore/Voice/VoiceCommands.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/Trim.h"
#include "Platform/AccessibilityQueue.h"
#include "Platform/Pasteboard.h"
#include "Platform/PlatformServices.h"
#include "Platform/Workspace.h"

#include <QPointer>

namespace ostrel {

namespace {

// The case name of a command, for the log: never its values.
const char* caseName(const VoiceCommand& command)
{
    static const char* const names[] = {"open", "message", "email", "search", "rewriteSelection", "close", "editDraft",
        "play", "media", "playMusic", "inBrowser", "sequence", "meetingNotes", "cancelDraft"};
    return names[command.value.index()];
}

const QString questionMark = QStringLiteral("\u2753");
const QString dictationCopied = QStringLiteral("Dictation copied: paste it where you want it");

QString workingText(const VoiceCommand& command)
{
    if (command.as<VoiceCommand::Message>())
        return QStringLiteral("Getting the message ready…");
    if (command.as<VoiceCommand::Email>())
        return QStringLiteral("Writing the email…");
    if (command.as<VoiceCommand::EditDraft>())
        return QStringLiteral("Changing it…");
    if (command.as<VoiceCommand::Play>())
        return QStringLiteral("Finding it…");
    return QStringLiteral("On it…");
}

} // namespace

void VoiceAssistant::handle(const QString& text, qint64 run, bool wasDictating, const std::optional<QString>& selection,
    AppKind kind, bool fromHinglish, const Target& target, std::function<void()> finished)
{
    const AppSettings settings = m_model.settings.untracked();
    QString utterance
        = PersonalDictionary::apply(Trim::whitespace(text), PersonalDictionary::words(settings.dictionaryWords));

    if (run != m_generation) {
        QString copy = utterance;
        if (wasDictating && !utterance.isEmpty() && !UtteranceRules::stripWakeWord(copy)) {
            QPointer<VoiceAssistant> self(this);
            return finishDictation(utterance, kind, fromHinglish, [self, target, finished](const QString& done) {
                if (!self)
                    return finished();
                self->deliverDictation(done, target, [finished](bool typed) {
                    qCInfo(talkLog, "%s an earlier hold's dictation", typed ? "typed" : "copied");
                    finished();
                });
            });
        }
        qCInfo(talkLog, "dropped an earlier hold's question: a newer hold started");
        return finished();
    }

    dictating = wasDictating;
    m_selection = selection;
    if (utterance.isEmpty()) {
        qCInfo(talkLog, "Nothing heard");
        present(VoicePhase::notice(QStringLiteral("I didn't catch that. Hold the key a little longer and speak."),
            QStringLiteral("ear"), false));
        scheduleHide(2.5);
        face(MascotExpression::confused, questionMark);
        return finished();
    }

    const bool woken = UtteranceRules::stripWakeWord(utterance);
    const std::optional<VoiceCommand> command = VoiceCommands::parse(utterance);
    if (command && command->as<VoiceCommand::RewriteSelection>() && (woken || !wasDictating || selection))
        return rewriteSelection(command->as<VoiceCommand::RewriteSelection>()->how, run, std::move(finished));
    if (command && !woken && wasDictating && m_actions->isFollowUp(*command)) {
        dictating = false;
        transcript = DictationCleaner::clean(utterance);
        return perform(*command, run, std::move(finished));
    }
    if (wasDictating && !woken) {
        // While a field has the focus, even words that read as a command are dictation.
        QPointer<VoiceAssistant> self(this);
        return finishDictation(utterance, kind, fromHinglish, [self, run, target, finished](const QString& done) {
            if (!self)
                return finished();
            // The card says it was typed once it was, or where the words went instead.
            self->deliverDictation(done, target, [self, run, done, finished](bool typed) {
                if (self && run == self->m_generation) {
                    if (typed) {
                        self->present(VoicePhase::typed(done));
                        self->scheduleHide(1.8);
                        self->face(MascotExpression::wink, QStringLiteral("\u270D\uFE0F"));
                    } else {
                        self->present(VoicePhase::notice(dictationCopied, QStringLiteral("doc.on.clipboard"), false));
                        self->scheduleHide(2.5);
                    }
                }
                finished();
            });
        });
    }
    dictating = false;

    transcript = DictationCleaner::clean(utterance);
    if (command)
        return perform(*command, run, std::move(finished));
    working = QStringLiteral("Thinking…");
    QPointer<VoiceAssistant> self(this);
    m_brain->interpret(utterance, [self, run, finished](const std::optional<VoiceCommand>& interpreted) {
        if (!self || run != self->m_generation)
            return finished();
        if (interpreted)
            return self->perform(*interpreted, run, finished);
        self->answer(run, finished);
    });
}

void VoiceAssistant::answer(qint64 run, std::function<void()> finished)
{
    const QString question = transcript.untracked();
    if (UtteranceRules::startsWithCommandVerb(question)) {
        present(VoicePhase::notice(UtteranceRules::couldNotDo(question), QStringLiteral("questionmark.circle"), false));
        scheduleHide(9);
        face(MascotExpression::sad);
        return finished();
    }
    if (UtteranceRules::wordCount(question) == 1 && !question.endsWith(u'?')) {
        const Calendar calendar = m_model.clock().calendar();
        const AssistantContext bare {m_model.clock().now(), 0, 0, 0, std::nullopt, QString()};
        if (!QuickAnswers::answer(question, bare, calendar, calendar.locale())) {
            present(VoicePhase::notice(UtteranceRules::onlyHeard(question), QStringLiteral("ear"), false));
            scheduleHide(5);
            face(MascotExpression::confused, questionMark);
            return finished();
        }
    }
    QPointer<VoiceAssistant> self(this);
    m_brain->reply(question, [self, run, question, finished](const AssistantBrain::Reply& reply) {
        if (!self || run != self->m_generation)
            return finished();
        switch (reply.kind) {
        case AssistantBrain::Reply::Kind::answer:
            self->present(VoicePhase::answer(question, reply.text, reply.source));
            self->scheduleHide(UtteranceRules::answerSeconds(reply.text));
            self->face(MascotExpression::idea);
            break;
        case AssistantBrain::Reply::Kind::startTimer:
            self->m_model.startTimer(reply.minutes);
            self->present(VoicePhase::answer(question,
                QStringLiteral("Timer set for %1 min. I'll tell you when it's done.").arg(reply.minutes),
                AnswerSource::thisComputer));
            self->scheduleHide(3);
            self->face(MascotExpression::happy, QStringLiteral("\u23F1\uFE0F"));
            break;
        case AssistantBrain::Reply::Kind::unavailable:
            self->present(VoicePhase::notice(reply.text, QStringLiteral("sparkles"), true));
            self->scheduleHide(9);
            self->face(MascotExpression::worried);
            break;
        }
        finished();
    });
}

void VoiceAssistant::finishDictation(
    const QString& text, AppKind kind, bool fromHinglish, std::function<void(const QString&)> done)
{
    const auto style = [this, kind, done](const QString& polished) {
        done(UtteranceRules::styled(polished, kind, m_model.settings.untracked()));
    };
    if (fromHinglish)
        return style(DictationCleaner::clean(text));
    QPointer<VoiceAssistant> self(this);
    m_brain->polish(text, [self, style](const QString& polished) {
        if (self)
            style(polished);
    });
}

void VoiceAssistant::deliverDictation(const QString& text, const Target& target, std::function<void(bool)> done)
{
    QPointer<VoiceAssistant> self(this);
    m_platform.accessibility().ask(&FocusedField::caret, [self, text, target, done](const FocusedField::Caret& caret) {
        bool typed = false;
        if (self) {
            const std::optional<platform::RunningApplication> front
                = self->m_platform.workspace().frontmostApplication();
            if (Target {front ? std::optional<qint64>(front->processIdentifier) : std::nullopt, caret.element}
                == target) {
                self->typeAt(text, caret);
                typed = true;
            } else {
                // The user moved to another window or field meanwhile: typing there would put the
                // words in the wrong place, so they wait on the clipboard.
                platform::PasteboardItem item;
                item.text = text;
                self->m_platform.pasteboard().write(item, false);
                self->m_model.peek = Peek {Peek::Pulse {dictationCopied, QStringLiteral("doc.on.clipboard")}};
            }
        }
        done(typed);
    });
}

void VoiceAssistant::type(const QString& text)
{
    QPointer<VoiceAssistant> self(this);
    m_platform.accessibility().ask(&FocusedField::caret, [self, text](const FocusedField::Caret& caret) {
        if (self)
            self->typeAt(text, caret);
    });
}

void VoiceAssistant::typeAt(const QString& text, const FocusedField::Caret& caret)
{
    if (m_watcher) {
        m_watcher->stop();
        m_watcher.reset();
    }
    const QString spaced = UtteranceRules::spaced(text, caret.before, caret.after);
    m_actions->typer().paste(spaced);
    if (!m_model.settings.untracked().learnFromCorrections)
        return;
    QPointer<VoiceAssistant> self(this);
    m_watcher = std::make_unique<CorrectionWatcher>(
        m_platform.accessibility(), Trim::spacesAndTabs(spaced), [self](const QList<CorrectionLearner::Fix>& fixes) {
            if (self)
                self->learn(fixes);
        });
}

void VoiceAssistant::perform(const VoiceCommand& command, qint64 run, std::function<void()> finished)
{
    qCInfo(talkLog, "Command: %s", caseName(command));
    working = workingText(command);
    phase = VoicePhase::thinking();
    showVoice();
    QPointer<VoiceAssistant> self(this);
    const bool music = command.as<VoiceCommand::PlayMusic>() != nullptr;
    m_actions->run(command, [self, run, music, finished](const ActionRunner::Outcome& outcome) {
        if (self && run == self->m_generation) {
            self->present(VoicePhase::done(outcome.title, outcome.detail, outcome.symbol, outcome.ok));
            self->scheduleHide(outcome.ok ? 5 : 8);
            if (!outcome.ok)
                self->face(MascotExpression::sad);
            else if (music)
                self->face(MascotExpression::music);
            else
                self->face(MascotExpression::happy, QStringLiteral("\u2705"));
        }
        finished();
    });
}

void VoiceAssistant::rewriteSelection(const QString& how, qint64 run, std::function<void()> finished)
{
    if (!m_selection && m_actions->hasRecentDraft())
        return perform(VoiceCommand::EditDraft {{DraftEdit::Kind::instruction, how}}, run, std::move(finished));
    if (!m_selection || Trim::whitespace(*m_selection).isEmpty()) {
        present(
            VoicePhase::notice(QStringLiteral("Select the text first, then hold the key and say “fix the grammar”."),
                QStringLiteral("text.cursor"), false));
        scheduleHide(5);
        face(MascotExpression::confused, questionMark);
        return finished();
    }
    working
        = how.startsWith(QStringLiteral("fix")) ? QStringLiteral("Fixing the grammar…") : QStringLiteral("Rewriting…");
    phase = VoicePhase::thinking();
    showVoice();
    QPointer<VoiceAssistant> self(this);
    m_brain->rewrite(*m_selection, how, [self, run, finished](const std::optional<QString>& rewritten) {
        if (!self || run != self->m_generation)
            return finished();
        if (rewritten) {
            self->type(*rewritten);
            self->present(VoicePhase::typed(*rewritten));
            self->scheduleHide(2.5);
            self->face(MascotExpression::sparkle);
        } else {
            self->present(VoicePhase::notice(
                QStringLiteral("Rewriting like that needs an AI. Connect yours in Settings › Notch."),
                QStringLiteral("sparkles"), true));
            self->scheduleHide(8);
            self->face(MascotExpression::worried);
        }
        finished();
    });
}

void VoiceAssistant::learn(const QList<CorrectionLearner::Fix>& fixes)
{
    QStringList added;
    m_model.updateSettings([&](AppSettings& settings) { added = UtteranceRules::learn(fixes, settings); });
    if (added.isEmpty())
        return;
    qCInfo(talkLog, "learned a word from a correction");
    m_model.peek = Peek {Peek::Pulse {
        QStringLiteral("Learned “") + added.first() + QStringLiteral("”"), QStringLiteral("character.book.closed")}};
}

} // namespace ostrel
