#pragma once

#include "Observation/Observable.h"
#include "OstrelCore/Support/RawValue.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform {
class PlatformServices;
}

namespace ostrel {

// Which of the six kinds of access the application has, and the way to ask for each. On Linux
// most kinds are services the desktop offers or lacks rather than prompts: a kind whose service
// is missing reads `denied` and carries the words that say what is missing and how to get it.
// The probes behind the statuses ask the X server, the session bus, the sound server and the disk,
// any of which may be slow to answer: they run on a thread of their own, one reading at a time,
// after the login item has read its registration on its own, and the table shown is the last one
// read. Main thread only.
class Permissions {
public:
    enum class Kind { accessibility, screenshots, downloads, microphone, speech, login };
    enum class Status { allowed, notAsked, denied };
    using Table = std::map<Kind, Status>;

    // The order `requestAll` asks in.
    static constexpr std::array requestOrder {
        Kind::login, Kind::screenshots, Kind::downloads, Kind::microphone, Kind::speech, Kind::accessibility};
    // The pause after each request of `requestAll`, in milliseconds.
    static constexpr int pauseMs = 400;
    // The user-defaults key of the folder kinds asked for.
    static constexpr const char* askedFoldersKey = "permissions.askedFolders";

    // `programPath` is what the login item starts.
    Permissions(platform::PlatformServices& platform, QString programPath);
    ~Permissions();
    Permissions(const Permissions&) = delete;
    Permissions& operator=(const Permissions&) = delete;

    // The last computed status of each kind; a kind without an entry reads `notAsked`.
    const viewkit::Observable<Table>& statuses() const { return m_statuses; }
    // What is missing for each `denied` kind, in words for the user.
    const viewkit::Observable<std::map<Kind, QString>>& missing() const { return m_missing; }
    const viewkit::Observable<bool>& requestingAll() const { return m_requestingAll; }

    // Observed reads of the table.
    Status status(Kind kind) const;
    int allowedCount() const;
    // Whether some kind can still be asked for; a denied one waits for what is missing.
    bool anyToAsk() const;

    // Hooks start-up replaces: the screenshot folder (the desktop's, until the watcher answers);
    // whether it is readable (none while that is undetermined); what to do after the folder was
    // asked for.
    std::function<QString()> screenshotFolder;
    std::function<std::optional<bool>()> screenshotAccess = [] { return std::optional<bool>(); };
    std::function<void()> onScreenshotAccessChanged = [] {};

    // Recomputes every status beside the event loop, then `done` runs; the table is assigned
    // only when it changed. A refresh asked while one reads is made once that one has answered.
    void refresh(std::function<void()> done = {});
    // Asks for one kind in the way its status allows, then refreshes; `done` runs once the
    // statuses have followed.
    void request(Kind kind, std::function<void()> done = {});
    // Asks for every kind not allowed, in `requestOrder`, with a pause after each request.
    void requestAll(const std::function<void()>& done = {});
    // A file was saved in `folder`: when it is the user's Downloads folder (by canonical path, not
    // by name), Downloads counts as asked for.
    void noteDownloadsAccess(const QString& folder);
    // Registers (`on`) or unregisters the login item beside the event loop; a failure is logged,
    // and the login item's status says what holds once `done` runs.
    void setLoginItem(bool on, std::function<void()> done = {});

private:
    std::set<QString> askedFolders() const;
    // Reads every other status on the probes' thread, with the login item's answer; `waiting` run
    // once it is in.
    void readStatuses(bool loginEnabled, const std::vector<std::function<void()>>& waiting);
    void addAskedFolder(Kind kind);
    void requestStep(std::size_t index, std::function<void()> done);

    platform::PlatformServices& m_platform;
    QString m_programPath;
    viewkit::Observable<Table> m_statuses;
    viewkit::Observable<std::map<Kind, QString>> m_missing;
    viewkit::Observable<bool> m_requestingAll {false};
    // The folder kinds asked for, kept from their last write: the refresh runs each second while a
    // page shows, and reading user defaults looks at their file.
    mutable std::optional<std::set<QString>> m_asked;
    bool m_reading = false;
    bool m_readAgain = false;
    // Called once the reading after the one under way has answered.
    std::vector<std::function<void()>> m_waiting;
    // The context of the pauses and of the probes' answers: none runs on a model that is gone.
    QObject m_context;
    // One thread: requests and readings run in the order they were made.
    QThreadPool m_probes;
};

template <>
struct RawValues<Permissions::Kind> {
    static constexpr std::array cases {
        std::pair {Permissions::Kind::accessibility, "accessibility"},
        std::pair {Permissions::Kind::screenshots, "screenshots"},
        std::pair {Permissions::Kind::downloads, "downloads"},
        std::pair {Permissions::Kind::microphone, "microphone"},
        std::pair {Permissions::Kind::speech, "speech"},
        std::pair {Permissions::Kind::login, "login"},
    };
};

} // namespace ostrel
