#include "Ostrel/Features/Actions/ActionRunner.h"

#include "Ostrel/Features/Actions/MeetingNotesControl.h"
#include "Ostrel/Features/Keys/Typer.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/ContactsLookup.h"
#include "Platform/MediaPlayerControl.h"
#include "Platform/PlatformServices.h"
#include "Platform/Workspace.h"

#include <QLocale>
#include <QStringList>

namespace ostrel {

namespace {

// How long a remembered action and a video list count for follow-ups.
constexpr double recentSeconds = 900;
constexpr double videoSearchSeconds = 3600;
// The pause between the commands of a sequence, so each application can settle.
constexpr double sequencePause = 0.7;

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace

ActionRunner::Dependencies ActionRunner::Dependencies::of(const platform::PlatformServices& platform,
    const OstrelClock& clock, DelayedSteps& delays, HTTPClient& http, std::function<EmailApp()> emailApp)
{
    return Dependencies {platform.workspace(), platform.openWith(), platform.mediaPlayers(),
        platform.frontWindowCloser(), platform.syntheticKeys(), platform.pasteboard(), platform.accessibility(),
        platform.contacts(), clock, delays, http, std::move(emailApp), QLocale::territoryToCode(QLocale().territory())};
}

ActionRunner::ActionRunner(Dependencies dependencies)
    : m_deps(std::move(dependencies))
    , m_typer(std::make_unique<Typer>(m_deps.pasteboard, m_deps.keys))
{
}

ActionRunner::~ActionRunner()
{
    *m_alive = false;
}

double ActionRunner::ageOf(const QDateTime& at) const
{
    return at.msecsTo(m_deps.clock.now()) / 1000.0;
}

std::optional<ActionRunner::Recent> ActionRunner::current() const
{
    if (m_recent && ageOf(m_recent->second) < recentSeconds)
        return m_recent->first;
    return std::nullopt;
}

void ActionRunner::remember(Recent what)
{
    m_recent = std::pair {std::move(what), m_deps.clock.now()};
}

bool ActionRunner::hasRecentDraft() const
{
    const std::optional<Recent> recent = current();
    return recent && recent->isDraft();
}

bool ActionRunner::videosUsable() const
{
    return m_youtube && ageOf(m_youtube->at) < videoSearchSeconds;
}

bool ActionRunner::isFollowUp(const VoiceCommand& command) const
{
    return std::visit(Overloaded {
                          [&](const VoiceCommand::EditDraft&) { return hasRecentDraft(); },
                          [&](const VoiceCommand::CancelDraft&) { return hasRecentDraft(); },
                          [&](const VoiceCommand::Close& close) {
                              return !close.target && close.kind == CloseKind::any && current().has_value();
                          },
                          [&](const VoiceCommand::Play&) { return videosUsable(); },
                          [&](const VoiceCommand::Media&) { return videosUsable(); },
                          [](const VoiceCommand::PlayMusic&) { return true; },
                          [](const auto&) { return false; },
                      },
        command.value);
}

void ActionRunner::run(const VoiceCommand& command, Done done)
{
    // Applications and the chosen browser are found among the installed ones, which are read on a
    // worker after the start: a command heard before they are in waits for them.
    if (!m_deps.workspace.installedApplicationsKnown()) {
        std::weak_ptr<bool> alive = m_alive;
        QObject::connect(
            &m_deps.workspace, &platform::Workspace::installedApplicationsChanged, &m_deps.workspace,
            [this, alive, command, done] {
                if (!alive.expired())
                    run(command, done);
            },
            Qt::SingleShotConnection);
        return;
    }
    std::visit(
        Overloaded {
            [&](const VoiceCommand::Open& open) { done(this->open(open.name)); },
            [&](const VoiceCommand::Message& message) {
                if (!message.text || message.app != MessageApp::whatsapp)
                    return this->message(message.app, message.to, message.text, done);
                polishMessage(*message.text, [this, message, done](const QString& polished) {
                    this->message(message.app, message.to, polished, done);
                });
            },
            [&](const VoiceCommand::Email& email) {
                this->email(email.client.value_or(m_deps.emailApp()), email.to, email.about, done);
            },
            [&](const VoiceCommand::Search& search) { done(this->search(search.site, search.query)); },
            [&](const VoiceCommand::RewriteSelection& rewrite) {
                if (hasRecentDraft())
                    return editDraft({DraftEdit::Kind::instruction, rewrite.how}, done);
                done({QStringLiteral("Select some text first"), std::nullopt, QStringLiteral("text.cursor"), false});
            },
            [&](const VoiceCommand::Close& close) { this->close(close.target, close.kind, done); },
            [&](const VoiceCommand::EditDraft& edit) { editDraft(edit.edit, done); },
            [&](const VoiceCommand::Play& play) { this->play(play.target, done); },
            [&](const VoiceCommand::Media& media) { this->media(media.key, done); },
            [&](const VoiceCommand::PlayMusic& music) { playMusic(music.query, music.service, done); },
            [&](const VoiceCommand::InBrowser& inBrowser) {
                // Only for the inner command: a nested choice ends with it, and later pages go to
                // the default browser again.
                m_preferredBrowser = inBrowser.browser;
                std::weak_ptr<bool> alive = m_alive;
                run(*inBrowser.command, [this, alive, done](const Outcome& outcome) {
                    if (!alive.expired())
                        m_preferredBrowser.reset();
                    done(outcome);
                });
            },
            [&](const VoiceCommand::Sequence& sequence) { this->sequence(sequence.commands, done); },
            [&](const VoiceCommand::MeetingNotes& notes) { done(meetingNotes(notes.start)); },
            [&](const VoiceCommand::CancelDraft&) { cancelDraft(done); },
        },
        command.value);
}

void ActionRunner::media(MediaKey key, Done done)
{
    using Command = platform::MediaPlayerControl::Command;
    struct Row {
        Command command;
        const char* title;
        const char* symbol;
    };
    const Row row = key == MediaKey::playPause ? Row {Command::playPause, "Play / pause", "playpause.fill"}
        : key == MediaKey::next                ? Row {Command::next, "Next track", "forward.fill"}
                                               : Row {Command::previous, "Previous track", "backward.fill"};
    std::weak_ptr<bool> alive = m_alive;
    m_deps.mediaPlayers.send(row.command, [alive, row, done](bool sent) {
        if (alive.expired())
            return;
        if (!sent)
            return done({QStringLiteral("No player is running"), std::nullopt, QString::fromLatin1(row.symbol), false});
        done({QString::fromLatin1(row.title), std::nullopt, QString::fromLatin1(row.symbol), true});
    });
}

void ActionRunner::sequence(std::vector<VoiceCommand> commands, Done done)
{
    struct State {
        std::vector<VoiceCommand> commands;
        std::vector<Outcome> outcomes;
        Done done;
    };
    auto state = std::make_shared<State>(State {std::move(commands), {}, std::move(done)});
    auto finish = [state] {
        Outcome combined {QString(), std::nullopt, QStringLiteral("checkmark.circle"), true};
        QStringList titles;
        for (const Outcome& outcome : state->outcomes) {
            titles << outcome.title;
            if (!outcome.ok && combined.ok) {
                combined.ok = false;
                combined.detail = outcome.detail;
            }
        }
        combined.title = titles.join(QStringLiteral(" · "));
        if (!state->outcomes.empty())
            combined.symbol = state->outcomes.back().symbol;
        state->done(combined);
    };
    // Each step runs one command, then waits before the next; a failure does not stop the rest.
    // The step knows itself weakly: what is in flight (a completion, a delay) keeps it alive.
    auto step = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> self = step;
    std::weak_ptr<bool> alive = m_alive;
    *step = [this, state, self, finish, alive] {
        const size_t index = state->outcomes.size();
        if (index == state->commands.size()) {
            finish();
            return;
        }
        auto next = [this, state, step = self.lock(), alive, index](const Outcome& outcome) {
            state->outcomes.push_back(outcome);
            if (alive.expired())
                return;
            if (index + 1 == state->commands.size()) {
                (*step)();
                return;
            }
            (void)m_deps.delays.after(sequencePause, [step, alive] {
                if (!alive.expired())
                    (*step)();
            });
        };
        run(state->commands[index], next);
    };
    (*step)();
}

ActionRunner::Outcome ActionRunner::meetingNotes(bool start)
{
    MeetingNotesControl* const meetings = m_deps.meetings();
    if (!meetings)
        return {QStringLiteral("Meeting notes aren't available"), std::nullopt, QStringLiteral("xmark.circle"), false};
    const bool recording = meetings->isRecording();
    if (start && recording)
        return {QStringLiteral("Already taking notes"), std::nullopt, QStringLiteral("record.circle"), true};
    if (start) {
        meetings->start();
        return {QStringLiteral("Taking meeting notes"),
            QStringLiteral("Let others know you're recording. Say “stop meeting notes” when done."),
            QStringLiteral("record.circle"), true};
    }
    if (recording) {
        meetings->stop();
        return {QStringLiteral("Writing your meeting notes…"), QStringLiteral("You'll get them in a moment."),
            QStringLiteral("doc.text"), true};
    }
    return {QStringLiteral("No meeting notes running"), std::nullopt, QStringLiteral("questionmark.circle"), false};
}

} // namespace ostrel
