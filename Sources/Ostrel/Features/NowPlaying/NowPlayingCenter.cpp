#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"

#include "Ostrel/Features/NowPlaying/ArtworkColor.h"
#include "Ostrel/Features/NowPlaying/RemoteArtwork.h"
#include "OstrelCore/NowPlaying/NowPlayingHelper.h"
#include "Platform/OwnedChild.h"
#include "Platform/Workspace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QUrl>

#include <cstring>
#include <utility>

namespace ostrel {

namespace {

// Lets a process that is being let go end on its own time and be deleted then, with none of our
// handlers left on it.
void release(std::unique_ptr<QProcess> process)
{
    if (!process)
        return;
    QProcess* const gone = process.release();
    QObject::disconnect(gone, nullptr, nullptr, nullptr);
    if (gone->state() == QProcess::NotRunning) {
        gone->deleteLater();
        return;
    }
    QObject::connect(gone, &QProcess::finished, gone, &QObject::deleteLater);
    QObject::connect(gone, &QProcess::errorOccurred, gone, &QObject::deleteLater);
}

} // namespace

NowPlayingCenter::NowPlayingCenter(platform::Workspace& workspace, std::optional<QString> library, double relaunchStep)
    : library(std::move(library))
    , m_workspace(workspace)
    , m_relaunchStep(relaunchStep)
{
    m_relaunch.setSingleShot(true);
    QObject::connect(&m_relaunch, &QTimer::timeout, &m_relaunch, [this] { launch(); });
}

NowPlayingCenter::~NowPlayingCenter()
{
    if (m_process) {
        QObject::disconnect(m_process.get(), nullptr, nullptr, nullptr);
        m_process->closeWriteChannel();
        m_process->terminate();
        m_process->waitForFinished(2000);
    }
}

std::optional<QString> NowPlayingCenter::bridgeURL()
{
    return NowPlayingHelper::locateLibrary(QCoreApplication::applicationDirPath());
}

void NowPlayingCenter::start()
{
    if (running)
        return;
    running = true;
    restarts = 0;
    launch();
}

void NowPlayingCenter::launch()
{
    // Never two helpers: a live child or a relaunch already on its way is enough.
    if (!running || m_process || m_relaunch.isActive())
        return;
    if (!library) {
        unavailable = true;
        return;
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(NowPlayingHelper::program());
    process->setArguments(NowPlayingHelper::arguments(*library));
    process->setStandardErrorFile(QProcess::nullDevice());
    platform::endWithTavrin(*process);
    QProcess* const child = process.get();
    QObject::connect(
        child, &QProcess::readyReadStandardOutput, child, [this, child] { received(child->readAllStandardOutput()); });
    QObject::connect(child, &QProcess::finished, child, [this] { ended(); });
    QObject::connect(child, &QProcess::errorOccurred, child, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        unavailable = true;
        release(std::move(m_process));
    });
    m_process = std::move(process);
    m_reported = false;
    m_waiting.clear();
    m_buffer.clear();
    m_skippingLine = false;
    stale = false;
    // QProcess ignores SIGPIPE, so a write to a helper that has just died fails quietly.
    m_process->start();
}

void NowPlayingCenter::stop()
{
    running = false;
    m_relaunch.stop();
    if (m_process) {
        // The helper ends at the end of its input; the terminate request covers one that hangs.
        m_process->closeWriteChannel();
        m_process->terminate();
        release(std::move(m_process));
    }
    stale = false;
    clearTrack();
}

void NowPlayingCenter::send(const NowPlayingCommand& command)
{
    // A given-up helper can't act on it; flipping the shown state would pretend it did.
    if (stale.untracked())
        return;
    if (std::optional<NowPlayingTrack> shown = track.untracked()) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        switch (command.kind()) {
        case NowPlayingCommand::Kind::togglePlayPause:
            shown->elapsed = shown->position(now);
            shown->reportedAt = now;
            shown->isPlaying = !shown->isPlaying;
            break;
        case NowPlayingCommand::Kind::seek:
            shown->elapsed = command.seconds();
            shown->reportedAt = now;
            break;
        case NowPlayingCommand::Kind::next:
        case NowPlayingCommand::Kind::previous: break;
        }
        track = std::move(shown);
    }
    if (!m_process)
        return;
    // A helper acts on commands only once it has read the players, which its first report says.
    const QByteArray line = (command.line() + u'\n').toUtf8();
    if (m_reported)
        m_process->write(line);
    else
        m_waiting += line;
}

std::optional<platform::InstalledApplication> NowPlayingCenter::player() const
{
    const std::optional<NowPlayingTrack>& shown = track();
    if (!shown || !shown->bundleID)
        return std::nullopt;
    for (const platform::InstalledApplication& application : m_workspace.installedApplications()) {
        if (application.identifier == *shown->bundleID)
            return application;
    }
    return std::nullopt;
}

void NowPlayingCenter::openPlayer()
{
    if (const std::optional<platform::InstalledApplication> application = player())
        m_workspace.open(QUrl::fromLocalFile(application->path));
}

void NowPlayingCenter::received(QByteArrayView chunk)
{
    qsizetype start = 0;
    while (start < chunk.size()) {
        const char* const from = chunk.data() + start;
        const auto* feed = static_cast<const char*>(std::memchr(from, '\n', size_t(chunk.size() - start)));
        const QByteArrayView piece(from, feed ? feed - from : chunk.size() - start);
        start += piece.size() + (feed ? 1 : 0);
        if (m_skippingLine) {
            // The rest of a line that outgrew the limit; it ends at its line feed.
            m_skippingLine = !feed;
            continue;
        }
        if (m_buffer.size() + piece.size() > lineLimit) {
            m_buffer.clear();
            m_skippingLine = !feed;
            continue;
        }
        m_buffer.append(piece);
        if (!feed)
            break;
        const QByteArray line = std::exchange(m_buffer, {});
        if (const std::optional<NowPlayingMessage> message
            = NowPlayingMessage::parse(line, QDateTime::currentDateTimeUtc()))
            apply(*message);
    }
}

void NowPlayingCenter::apply(const NowPlayingMessage& message)
{
    if (m_process && !std::exchange(m_reported, true) && !m_waiting.isEmpty())
        m_process->write(std::exchange(m_waiting, {}));
    if (const auto* report = std::get_if<NowPlayingMessage::Track>(&message.value)) {
        restarts = 0;
        unavailable = false;
        stale = false;
        const std::optional<NowPlayingTrack>& before = track.untracked();
        const bool sameSong = before && before->identity() == report->track.identity();
        track = report->track;
        if (report->artwork)
            showArtwork(QImage::fromData(*report->artwork));
        if (report->artwork && report->artwork->isEmpty() && m_remoteArtwork && m_remoteArtworkAllowed()) {
            const QString identity = report->track.identity();
            m_remoteArtwork->fetch(identity, report->track.title, [this, identity](QImage image) {
                // Only while the song is still on and the helper has not sent a picture since.
                if (track.untracked() && track.untracked()->identity() == identity && !artwork.untracked())
                    showArtwork(std::move(image));
            });
        }
        if (!sameSong && report->track.isPlaying)
            onTrackChange(report->track);
    } else if (std::holds_alternative<NowPlayingMessage::Nothing>(message.value)) {
        restarts = 0;
        clearTrack();
    } else {
        unavailable = true;
        clearTrack();
    }
}

void NowPlayingCenter::ended()
{
    // The last lines may still wait in the pipe.
    if (m_process)
        received(m_process->readAllStandardOutput());
    release(std::move(m_process));
    if (!running)
        return;
    restarts += 1;
    if (restarts > 4) {
        unavailable = true;
        stale = true;
        return;
    }
    m_relaunch.start(int(restarts * m_relaunchStep * 1000));
}

std::optional<qint64> NowPlayingCenter::helperProcessId() const
{
    if (!m_process || m_process->state() != QProcess::Running)
        return std::nullopt;
    return m_process->processId();
}

std::optional<double> NowPlayingCenter::pendingRelaunch() const
{
    return m_relaunch.isActive() ? std::optional(m_relaunch.interval() / 1000.0) : std::nullopt;
}

void NowPlayingCenter::fetchArtworkWith(
    platform::MediaPlayerControl& players, HTTPClient& http, std::function<bool()> allowed)
{
    m_remoteArtwork = std::make_unique<RemoteArtwork>(players, http);
    m_remoteArtworkAllowed = std::move(allowed);
}

void NowPlayingCenter::showArtwork(QImage image)
{
    artworkColor = averageColor(image);
    artwork = image.isNull() ? std::nullopt : std::optional(std::move(image));
}

void NowPlayingCenter::clearTrack()
{
    track = std::nullopt;
    artwork = std::nullopt;
    artworkColor = std::nullopt;
}

} // namespace ostrel
