#pragma once

#include "Ostrel/Features/Actions/ActionOutcome.h"
#include "Ostrel/Features/Actions/RecentAction.h"
#include "OstrelCore/Actions/EmailDraft.h"
#include "OstrelCore/Actions/YouTubeResults.h"
#include "OstrelCore/Voice/VoiceCommand.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class AccessibilityQueue;
class ContactsLookup;
struct ContactAnswer;
class FrontWindowCloser;
class MediaPlayerControl;
class OpenWithApplication;
class Pasteboard;
class PlatformServices;
class SyntheticKeys;
class Workspace;
struct InstalledApplication;
struct RunningApplication;
} // namespace platform

namespace ostrel {

class AssistantBrain;
class DelayedSteps;
class HTTPClient;
class MeetingNotesControl;
class OstrelClock;
class Typer;

// Carries out one parsed voice command on the desktop and reports it as an outcome. It remembers
// the last action and the last video search, so follow-ups ("close it", "play the second one")
// know what they refer to. Lives on the main thread; every completion is called there, once.
class ActionRunner {
public:
    using Outcome = ActionOutcome;
    using Recent = RecentAction;
    using Done = std::function<void(const Outcome&)>;

    struct Dependencies {
        platform::Workspace& workspace;
        platform::OpenWithApplication& openWith;
        platform::MediaPlayerControl& mediaPlayers;
        platform::FrontWindowCloser& frontWindowCloser;
        platform::SyntheticKeys& keys;
        platform::Pasteboard& pasteboard;
        platform::AccessibilityQueue& accessibility;
        platform::ContactsLookup& contacts;
        const OstrelClock& clock;
        DelayedSteps& delays;
        HTTPClient& http;
        // Where "my email" goes.
        std::function<EmailApp()> emailApp;
        // The user's region ("IN"), for the store's country domain.
        QString region;
        // The application's meeting recorder, asked for at each command; none where there is none.
        std::function<MeetingNotesControl*()> meetings = [] { return nullptr; };
        // The video site's results page for a query.
        std::function<QUrl(const QString&)> resultsAddress = &YouTubeResults::searchURL;
        // The name drafted emails are signed with; none signs them with "Thanks," alone.
        std::function<QString()> firstName = {};
        // Polishes messages and writes email drafts; none sends messages as heard and writes plain drafts.
        AssistantBrain* brain = nullptr;

        static Dependencies of(const platform::PlatformServices& platform, const OstrelClock& clock,
            DelayedSteps& delays, HTTPClient& http, std::function<EmailApp()> emailApp);
    };

    // The last video search and where in its list the user is.
    struct VideoSearch {
        QString query;
        QList<YouTubeResults::Video> videos;
        std::optional<int> playing;
        QDateTime at;
    };

    explicit ActionRunner(Dependencies dependencies);
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // Runs the command once the installed applications are known.
    void run(const VoiceCommand& command, Done done);

    // Whether a command heard while dictating is still a command that continues the last action.
    bool isFollowUp(const VoiceCommand& command) const;
    // Whether the last action, under 15 minutes old, prepared a message or an email.
    bool hasRecentDraft() const;

    const std::optional<std::pair<Recent, QDateTime>>& recent() const { return m_recent; }
    // The one typer for pastes and keys into other applications, so that two pastes in a row share
    // one put-back of the clipboard and a key goes out after the pastes asked before it.
    Typer& typer() const { return *m_typer; }
    const std::optional<VideoSearch>& videoSearch() const { return m_youtube; }
    const std::optional<QString>& preferredBrowser() const { return m_preferredBrowser; }
    // Records an action as the one follow-ups refer to, stamped now.
    void remember(Recent what);

    // Installed applications by name; NoDisplay and Hidden entries left out.
    QMap<QString, platform::InstalledApplication> installedApps() const;

private:
    struct VideoLoad;

    Outcome open(const QString& name);
    // False when nothing opened the address.
    bool openWeb(const QUrl& url);
    Outcome search(const std::optional<QString>& site, const QString& query);
    void loadYouTube(const QString& query);
    void play(PlayTarget target, Done done);
    // Plays from `search`; it becomes the one follow-ups walk unless `latest` is false (its load
    // answered after a newer search started).
    void playFrom(PlayTarget target, VideoSearch search, bool latest, Done done);
    // Calls `then` with the videos of the last search, once they have loaded.
    void awaitVideos(std::function<void(const QList<YouTubeResults::Video>&)> then);
    void playMusic(const QString& query, MusicService service, Done done);
    void media(MediaKey key, Done done);
    void sequence(std::vector<VoiceCommand> commands, Done done);
    Outcome meetingNotes(bool start);
    void close(const std::optional<QString>& target, CloseKind kind, Done done);
    // Closes the front browser tab when its title names `label` or one of `titles`.
    void closeTabs(const QStringList& titles, const QString& label, Done done);
    Outcome closeFrontWindow(CloseKind kind);
    Outcome quit(const QString& bundleID, const QString& name);
    void message(MessageApp app, const std::optional<QString>& to, const std::optional<QString>& text, Done done);
    void email(EmailApp client, const std::optional<QString>& to, const QString& about, Done done);
    // The brain's work, or what stands in for it without one (the words as heard, a plain draft, no
    // rewrite). `then` runs only while the runner lives.
    void polishMessage(const QString& text, std::function<void(const QString&)> then);
    void draftEmail(
        const std::optional<QString>& to, const QString& about, std::function<void(const EmailDraft&)> then);
    void rewrite(const QString& text, const QString& how, std::function<void(const std::optional<QString>&)> then);
    // Puts `text` in the message box in place of the current draft.
    void replaceMessage(const Recent::Message& old, const QString& text, Done done);
    // Replaces the current email draft by one with this subject and body, to the same person.
    void reopenEmail(const Recent::Email& old, const EmailDraft& draft, Done done);
    // False when nothing opened the compose link.
    bool openCompose(EmailApp client, const QUrl& link);
    // Calls `then` with whom a spoken name finds, looked up off the main thread; at once, with
    // nobody, when no name was spoken.
    void findContact(const std::optional<QString>& name, std::function<void(const platform::ContactAnswer&)> then);
    // One sentence on why a spoken name gave no phone number or address ("a phone number").
    QString contactHint(const QString& name, const platform::ContactAnswer& answer, const QString& wanted) const;
    void editDraft(const DraftEdit& edit, Done done);
    void cancelDraft(Done done);

    std::optional<Recent> current() const;
    // Calls `then` with whether the draft is where keys would change it, read off the main thread.
    void isInDraft(const Recent::Message& message, std::function<void(bool)> then);
    // Runs `then` once a Ctrl+A selection has had time to take effect, while this runner lives.
    void afterSelecting(std::function<void()> then);
    bool isOwnApplication(const platform::RunningApplication& application) const;
    bool frontIsBrowser() const;
    // Whether the last video search is recent enough for "play the second one" and "next".
    bool videosUsable() const;
    double ageOf(const QDateTime& at) const;

    Dependencies m_deps;
    std::unique_ptr<Typer> m_typer;
    std::optional<std::pair<Recent, QDateTime>> m_recent;
    std::optional<VideoSearch> m_youtube;
    std::shared_ptr<VideoLoad> m_youtubeLoad;
    // Counts video searches, so a load that answers late knows a newer one replaced it.
    quint64 m_youtubeLoads = 0;
    std::optional<QString> m_preferredBrowser;
    // Cleared on destruction, so late completions of requests and delays do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ostrel
