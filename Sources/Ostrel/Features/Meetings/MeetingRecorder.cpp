#include "Ostrel/Features/Meetings/MeetingRecorder.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Meetings/MeetingDetector.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Dictation/CorrectionLearner.h"
#include "OstrelCore/Dictation/PersonalDictionary.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/AudioInput.h"
#include "Platform/PlatformServices.h"
#include "Platform/SystemAudioTap.h"
#include "Platform/TrackTranscriber.h"
#include "Platform/TrackWriter.h"
#include "Platform/WhenReady.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QUuid>
#include <QtConcurrent>

#include <algorithm>

namespace ostrel {

Q_LOGGING_CATEGORY(meetingsLog, "app.tavrin.mac.meetings")

namespace {

const QString sinkName = QStringLiteral("meeting");
// A call track of at most this many seconds holds nothing worth transcribing.
constexpr double shortestCall = 1.0;

void showMessage(AppModel& model, const QString& text, const QString& symbol)
{
    model.peek = Peek {Peek::Message {text, symbol}};
}

// The notes say so when a track could not be transcribed, rather than that nothing was heard, and
// where its audio is kept.
QString withTranscriptionFailure(QString markdown, const QString& where)
{
    const QString heading = QStringLiteral("## Transcript\n\n");
    markdown.remove(QStringLiteral("_Nothing was heard._\n"));
    return markdown.replace(heading,
        heading
            + QStringLiteral("_The recording could not be transcribed in full; its audio is kept %1._\n\n").arg(where));
}

QString saved(const QString& path, const QString& markdown)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(markdown.toUtf8()) < 0 || !file.commit())
        return file.errorString();
    return {};
}

} // namespace

// Everything about one stopped recording. While its notes are made it is also written beside its
// tracks ("meeting.json"), so that a quit in the middle leaves what the next start needs.
struct MeetingRecorder::Recording {
    QDateTime started;
    std::optional<QString> app;
    double duration = 0;
    QString folder;
    double callSeconds = 0;
    // The tracks' writers, held until the notes are written; none for a recording kept from before.
    std::shared_ptr<platform::TrackWriter> mic;
    std::shared_ptr<platform::TrackWriter> call;

    QString micPath() const { return QDir(folder).filePath(QStringLiteral("you.caf")); }
    QString callPath() const { return QDir(folder).filePath(QStringLiteral("others.caf")); }
    static QString markerIn(const QString& folder) { return QDir(folder).filePath(QStringLiteral("meeting.json")); }

    void keep() const
    {
        QJsonObject object {{QStringLiteral("started"), started.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("duration"), duration}, {QStringLiteral("callSeconds"), callSeconds}};
        if (app)
            object.insert(QStringLiteral("app"), *app);
        QSaveFile file(markerIn(folder));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 || !file.commit())
            qCWarning(meetingsLog, "Couldn't keep the meeting's details: %s", qUtf8Printable(file.errorString()));
    }

    // The recording a quit left in `folder`; none when it holds none (it was still recording).
    static std::optional<Recording> kept(const QString& folder)
    {
        QFile file(markerIn(folder));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        const QDateTime started
            = QDateTime::fromString(object.value(QStringLiteral("started")).toString(), Qt::ISODateWithMs);
        if (!started.isValid())
            return std::nullopt;
        const QJsonValue app = object.value(QStringLiteral("app"));
        return Recording {started, app.isString() ? std::optional(app.toString()) : std::nullopt,
            object.value(QStringLiteral("duration")).toDouble(), folder,
            object.value(QStringLiteral("callSeconds")).toDouble(), nullptr, nullptr};
    }
};

struct MeetingRecorder::Transcripts {
    QList<MeetingNotes::Segment> you;
    QList<MeetingNotes::Segment> others;
    bool failed = false;
};

MeetingRecorder::State MeetingRecorder::State::recording(const QDateTime& started, const std::optional<QString>& app)
{
    return State {Kind::recording, started, app, QString()};
}

MeetingRecorder::State MeetingRecorder::State::processing(const QString& status)
{
    return State {Kind::processing, QDateTime(), std::nullopt, status};
}

MeetingRecorder::MeetingRecorder(AppModel& model, platform::PlatformServices& platform)
    : m_model(model)
    , m_tap(platform.systemAudioTap())
    , m_transcriber(platform.trackTranscriber())
    , m_capture(std::make_unique<platform::AudioCapture>(platform.microphone().makeInput()))
{
    m_detector = std::make_unique<MeetingDetector>(model, *this, m_tap);
    m_capture->onFailure
        = [this](const platform::AudioCapture::Failure& failure) { microphoneLost(failure.description()); };
    // The summary is asked for from the main thread, where the model's web client lives.
    std::shared_ptr<AssistantBrain> brain = model.makeBrain();
    summarizeMeeting
        = [brain](const QString& transcript, std::function<void(const std::optional<MeetingNotes::Summary>&)> done) {
              brain->summarizeMeeting(transcript, std::move(done));
          };
    platform::whenReady(
        QtConcurrent::run(&m_pool,
            [] {
                QList<std::shared_ptr<Recording>> kept;
                const QDir folder(recordingsFolder());
                for (const QString& entry : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                    if (const std::optional<Recording> recording = Recording::kept(folder.filePath(entry)))
                        kept << std::make_shared<Recording>(*recording);
                }
                std::sort(
                    kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->started < b->started; });
                return kept;
            }),
        &m_context, [this](const QList<std::shared_ptr<Recording>>& kept) {
            m_kept << kept;
            finishKept();
        });
}

MeetingRecorder::~MeetingRecorder()
{
    m_detector.reset();
    m_going = true;
    m_tapStart.waitForFinished();
    releaseAudio();
    // Transcriptions still running read the track files and the transcriber; they stop first.
    m_pool.waitForDone();
}

QString MeetingRecorder::notesFolder()
{
    return QDir(UserFolders::documents()).filePath(QStringLiteral("Tavrin Meetings"));
}

QString MeetingRecorder::recordingsFolder()
{
    return QDir(UserFolders::applicationSupport()).filePath(QStringLiteral("Tavrin/Meetings"));
}

void MeetingRecorder::start(const std::optional<QString>& app)
{
    if (state.get().kind != State::Kind::idle)
        return;
    const QString folder
        = QDir(recordingsFolder()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    try {
        if (!QDir().mkpath(folder))
            throw std::runtime_error("The recording folder couldn't be created.");
        const QDateTime now = m_model.clock().now();
        const OstrelClock& clock = m_model.clock();
        const auto wallClock = [&clock] { return clock.now(); };
        auto mic
            = std::make_shared<platform::TrackWriter>(QDir(folder).filePath(QStringLiteral("you.caf")), now, wallClock);
        auto call = std::make_shared<platform::TrackWriter>(
            QDir(folder).filePath(QStringLiteral("others.caf")), now, wallClock);
        m_capture->fanout().setSink(sinkName, [mic](const AudioBuffer& buffer) { mic->write(buffer); });
        m_capture->ensureRunning();
        m_micTrack = mic;
        m_callTrack = call;
        m_folder = folder;
        micOnly = false;
        const std::optional<QString> meetingApp = app ? app : currentMeetingApp();
        state = State::recording(now, meetingApp);
        m_model.meetingStartedAt = now;
        showMessage(m_model, QStringLiteral("Taking meeting notes. Let others know you're recording."),
            QStringLiteral("record.circle"));
    } catch (const platform::AudioCapture::Failure& failure) {
        failedToStart(folder, failure.description());
        return;
    } catch (const std::exception& error) {
        failedToStart(folder, QString::fromUtf8(error.what()));
        return;
    }
    // The tap talks to the sound server and may block; the recording runs from here on anyway.
    platform::SystemAudioTap* tap = &m_tap;
    std::shared_ptr<platform::TrackWriter> writer = m_callTrack;
    m_tapStart = QtConcurrent::run(&m_pool, [tap, writer]() -> std::optional<QString> {
        try {
            tap->start(writer);
            return std::nullopt;
        } catch (const platform::SystemAudioTap::Failure& failure) {
            return failure.description();
        }
    });
    platform::whenReady(m_tapStart, &m_context,
        [this, writer](const std::optional<QString>& failure) { callAudioStarted(failure, writer); });
}

void MeetingRecorder::failedToStart(const QString& folder, const QString& reason)
{
    m_capture->fanout().removeSink(sinkName);
    m_capture->stopIfIdle();
    QDir(folder).removeRecursively();
    showMessage(m_model, QStringLiteral("Couldn't start meeting notes: ") + reason, Peek::Message::warningSymbol);
}

void MeetingRecorder::microphoneLost(const QString& reason)
{
    if (state.get().kind != State::Kind::recording)
        return;
    // What was recorded until then is made into notes, as at a stop.
    stop();
    showMessage(m_model, QStringLiteral("Meeting notes stopped: ") + reason, Peek::Message::warningSymbol);
}

void MeetingRecorder::callAudioStarted(
    const std::optional<QString>& failure, const std::shared_ptr<platform::TrackWriter>& writer)
{
    if (m_callTrack == writer && state.get().kind == State::Kind::recording) {
        if (failure) {
            qCWarning(meetingsLog, "Call audio unavailable: %s", qUtf8Printable(*failure));
            micOnly = true;
            showMessage(m_model,
                QStringLiteral("Taking notes of your side only. Check that the sound server is running and plays to an "
                               "output device."),
                Peek::Message::warningSymbol);
        }
        return;
    }
    // The recording ended (or another replaced it) while the tap started: nobody else stops it.
    if (!failure)
        m_tap.stop();
}

void MeetingRecorder::releaseAudio()
{
    m_tap.stop();
    m_capture->fanout().removeSink(sinkName);
    m_capture->stopIfIdle();
}

void MeetingRecorder::stop()
{
    const State current = state.get();
    if (current.kind != State::Kind::recording || !m_folder || !m_micTrack || !m_callTrack)
        return;
    releaseAudio();
    m_model.meetingStartedAt = std::nullopt;
    const QDateTime now = m_model.clock().now();
    auto recording = std::make_shared<Recording>(Recording {current.started, current.app,
        double(current.started.msecsTo(now)) / 1000.0, *m_folder, m_callTrack->seconds(), m_micTrack, m_callTrack});
    m_micTrack.reset();
    m_callTrack.reset();
    m_folder.reset();
    transcribe(recording);
}

void MeetingRecorder::finishKept()
{
    if (state.get().kind != State::Kind::idle || m_kept.isEmpty())
        return;
    transcribe(m_kept.takeFirst());
}

void MeetingRecorder::transcribe(const std::shared_ptr<Recording>& recording)
{
    state = State::processing(QStringLiteral("Transcribing on this computer…"));
    platform::TrackTranscriber* transcriber = &m_transcriber;
    const std::atomic_bool* going = &m_going;
    platform::whenReady(
        QtConcurrent::run(&m_pool,
            [transcriber, recording, going]() -> std::optional<Transcripts> {
                recording->keep();
                const auto cancelled = [going] { return going->load(); };
                Transcripts result;
                // The two tracks one after the other; a failure is kept apart from silence.
                try {
                    result.you = transcriber->segments(recording->micPath(), MeetingNotes::Speaker::you, cancelled);
                } catch (const platform::TrackTranscriber::Cancelled&) {
                    return std::nullopt;
                } catch (const std::exception& error) {
                    qCWarning(meetingsLog, "Couldn't transcribe the microphone track: %s", error.what());
                    result.failed = true;
                }
                if (recording->callSeconds > shortestCall) {
                    try {
                        result.others
                            = transcriber->segments(recording->callPath(), MeetingNotes::Speaker::others, cancelled);
                    } catch (const platform::TrackTranscriber::Cancelled&) {
                        return std::nullopt;
                    } catch (const std::exception& error) {
                        qCWarning(meetingsLog, "Couldn't transcribe the call track: %s", error.what());
                        result.failed = true;
                    }
                }
                return result;
            }),
        &m_context, [this, recording](const std::optional<Transcripts>& transcripts) {
            // Only the recorder going cancels, and then this never runs.
            if (transcripts)
                transcribed(recording, *transcripts);
        });
}

void MeetingRecorder::transcribed(const std::shared_ptr<Recording>& recording, const Transcripts& transcripts)
{
    const AppSettings& settings = m_model.settings();
    const QStringList words = PersonalDictionary::words(settings.dictionaryWords);
    QList<MeetingNotes::Segment> segments
        = MeetingNotes::withoutCommands(MeetingNotes::merge(transcripts.you, transcripts.others));
    for (MeetingNotes::Segment& segment : segments)
        segment.text
            = CorrectionLearner::applyLearned(PersonalDictionary::apply(segment.text, words), settings.learnedFixes);
    state = State::processing(QStringLiteral("Writing the summary…"));
    const bool failed = transcripts.failed;
    if (segments.isEmpty() || !summarizeMeeting) {
        writeNotes(recording, segments, std::nullopt, failed);
        return;
    }
    // The summary may answer later; the recorder outlives it only through its context.
    QPointer<QObject> context(&m_context);
    summarizeMeeting(MeetingNotes::transcriptText(segments),
        [this, context, recording, segments, failed](const std::optional<MeetingNotes::Summary>& summary) {
            if (context)
                writeNotes(recording, segments, summary, failed);
        });
}

void MeetingRecorder::writeNotes(const std::shared_ptr<Recording>& recording,
    const QList<MeetingNotes::Segment>& segments, const std::optional<MeetingNotes::Summary>& summary,
    bool transcriptionFailed)
{
    const Calendar calendar = m_model.clock().calendar();
    const QString title = recording->app ? *recording->app + QStringLiteral(" call") : QStringLiteral("Meeting");
    const QString plain = MeetingNotes::markdown(
        title, recording->started, recording->duration, recording->app, summary, segments, calendar);
    const QString markdown
        = transcriptionFailed ? withTranscriptionFailure(plain, QStringLiteral("beside these notes")) : plain;

    const QDir notes(notesFolder());
    const auto audioFolder = [&notes](const QString& name) {
        return notes.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(" audio"));
    };
    QString error;
    QString notesFile;
    if (!QDir().mkpath(notes.path())) {
        error = QStringLiteral("The folder Documents › Tavrin Meetings couldn't be created.");
    } else {
        // Two meetings of one minute never share a name, nor an audio folder.
        const QString name = MeetingNotes::fileName(recording->started, title, calendar, [&](const QString& candidate) {
            return QFileInfo::exists(notes.filePath(candidate)) || QFileInfo::exists(audioFolder(candidate));
        });
        notesFile = notes.filePath(name);
        error = saved(notesFile, markdown);
    }
    recording->mic.reset();
    recording->call.reset();
    if (!error.isEmpty()) {
        showMessage(m_model, QStringLiteral("Couldn't save meeting notes: ") + error, Peek::Message::warningSymbol);
        state = State {};
        finishKept();
        return;
    }
    QFile::remove(Recording::markerIn(recording->folder));
    // Audio that could not be transcribed is kept whatever the setting: it is all there is.
    if (m_model.settings().keepMeetingAudio || transcriptionFailed) {
        if (!QDir().rename(recording->folder, audioFolder(notesFile))) {
            // The audio stays where it was recorded, and notes that promise it say where that is.
            qCWarning(meetingsLog, "Couldn't move the meeting's audio beside its notes; it stays in %s",
                qUtf8Printable(recording->folder));
            if (transcriptionFailed)
                saved(notesFile,
                    withTranscriptionFailure(
                        plain, QStringLiteral("in ") + QDir::toNativeSeparators(recording->folder)));
        }
    } else {
        QDir(recording->folder).removeRecursively();
    }
    m_model.peek = Peek {Peek::MeetingNotesReady {QUrl::fromLocalFile(notesFile)}};
    qCInfo(meetingsLog, "Meeting notes saved: %lld segments, summary %d", qint64(segments.size()), summary.has_value());
    state = State {};
    finishKept();
}

std::optional<QString> MeetingRecorder::currentMeetingApp() const
{
    const platform::Workspace& workspace = m_model.platform().workspace();
    const std::optional<platform::RunningApplication> front = workspace.frontmostApplication();
    if (!front)
        return std::nullopt;
    if (front->bundleIdentifier) {
        const auto known = MeetingNotes::meetingApps().constFind(*front->bundleIdentifier);
        if (known != MeetingNotes::meetingApps().cend())
            return *known;
    }
    if (const std::optional<QString> title = workspace.frontWindowTitle())
        return MeetingNotes::webMeeting(*title);
    return std::nullopt;
}

} // namespace ostrel
