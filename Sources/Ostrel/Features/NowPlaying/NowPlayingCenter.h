#pragma once

#include "Observation/Observable.h"
#include "OstrelCore/NowPlaying/NowPlayingCommand.h"
#include "OstrelCore/NowPlaying/NowPlayingMessage.h"
#include "OstrelCore/NowPlaying/NowPlayingTrack.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QProcess;

namespace platform {
class MediaPlayerControl;
class Workspace;
struct InstalledApplication;
} // namespace platform

namespace ostrel {

class HTTPClient;
class RemoteArtwork;

// The application's side of now playing: keeps the helper process (libtunewire hosted by the
// system Perl interpreter) running, reads its message lines, and holds the track, its artwork and
// an accent colour for the music views. Main thread only.
class NowPlayingCenter {
public:
    // The longest line kept while waiting for its line feed; a longer one is dropped whole.
    static constexpr qsizetype lineLimit = 16 * 1024 * 1024;

    // `library` is the helper library to load (none: the feature is unavailable); each relaunch
    // after an exit waits `relaunchStep` seconds times the number of exits in a row.
    NowPlayingCenter(
        platform::Workspace& workspace, std::optional<QString> library = std::nullopt, double relaunchStep = 3);
    ~NowPlayingCenter();
    NowPlayingCenter(const NowPlayingCenter&) = delete;
    NowPlayingCenter& operator=(const NowPlayingCenter&) = delete;

    // The library beside the installed program or the one this build produced.
    static std::optional<QString> bridgeURL();

    viewkit::Observable<std::optional<NowPlayingTrack>> track;
    viewkit::Observable<std::optional<QImage>> artwork;
    viewkit::Observable<std::optional<QColor>> artworkColor;
    viewkit::Observable<bool> unavailable {false};
    // The helper was given up: the shown track may be out of date and the controls do nothing.
    viewkit::Observable<bool> stale {false};

    // Told when a new song starts playing.
    std::function<void(const NowPlayingTrack&)> onTrackChange = [](const NowPlayingTrack&) {};
    // Whether the owner wants the helper running, and its exits since the last "track" or "none".
    bool running = false;
    qint64 restarts = 0;
    // The helper library; start-up sets it (to `bridgeURL()`) before the first launch.
    std::optional<QString> library;

    // Wants the helper running from a fresh count of exits and starts it; does nothing while it
    // is already wanted.
    void start();
    // Starts the helper while `running`; does nothing while one is alive or a relaunch is due.
    void launch();
    // Stops the helper, cancels a pending relaunch and clears the shown track.
    void stop();
    // Updates the shown track at once, then writes the command to the helper.
    void send(const NowPlayingCommand& command);

    // From now on, artwork the helper cannot read is fetched where the player publishes it on the
    // web, whenever `allowed` says online lookups are on.
    void fetchArtworkWith(platform::MediaPlayerControl& players, HTTPClient& http, std::function<bool()> allowed);

    // The player application of the current track, found among the installed applications.
    std::optional<platform::InstalledApplication> player() const;
    void openPlayer();

    // A chunk of the helper's output; complete lines are applied in order.
    void received(QByteArrayView chunk);

    // For tests and diagnostics: the helper's process id, the delay of a pending relaunch, and
    // the bytes waiting for a line feed.
    std::optional<qint64> helperProcessId() const;
    std::optional<double> pendingRelaunch() const;
    qsizetype bufferedBytes() const { return m_buffer.size(); }

private:
    void apply(const NowPlayingMessage& message);
    // The helper exited.
    void ended();
    void clearTrack();
    void showArtwork(QImage image);

    platform::Workspace& m_workspace;
    double m_relaunchStep;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_buffer;
    // Whether the running helper has reported yet; until then commands wait in `m_waiting`.
    bool m_reported = false;
    QByteArray m_waiting;
    // The rest of an over-long line is being skipped up to its line feed.
    bool m_skippingLine = false;
    QTimer m_relaunch;
    std::unique_ptr<RemoteArtwork> m_remoteArtwork;
    std::function<bool()> m_remoteArtworkAllowed;
};

} // namespace ostrel
