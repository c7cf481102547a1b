#pragma once

#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "Platform/AudioCapture.h"
#include "Platform/TrackWriter.h"

#include "ModelFixture.h"
#include "Support/EventLoop.h"

#include <QDir>
#include <QFile>

// A recorder on the model tests' fixture: fake microphone, tap and transcriber, a hand-moved clock.
class RecorderTest : public modeltest::ModelTest {
protected:
    RecorderTest()
    {
        build();
        recorder = std::make_unique<ostrel::MeetingRecorder>(*model, platform.services());
        model->meetings = recorder.get();
        model->startMeetingNotes = [this](const std::optional<QString>& app) { recorder->start(app); };
        model->stopMeetingNotes = [this] { recorder->stop(); };
    }
    ~RecorderTest() override { recorder.reset(); }

    using Kind = ostrel::MeetingRecorder::State::Kind;
    Kind kind() const { return recorder->state().kind; }

    // `seconds` of microphone sound, pushed as the input's thread would.
    void speak(double seconds, float level = 0.3f)
    {
        ASSERT_TRUE(platform.microphone.lastInput && platform.microphone.lastInput->isStarted());
        platform.microphone.lastInput->push(
            ostrel::AudioBuffer {{48'000, 1}, std::vector<float>(std::size_t(seconds * 48'000), level)});
    }
    // `seconds` of call sound into the tap's writer.
    void callPlays(double seconds)
    {
        ASSERT_TRUE(platform.systemAudioTap.writer);
        platform.systemAudioTap.writer->write(
            ostrel::AudioBuffer {{48'000, 2}, std::vector<float>(std::size_t(seconds * 96'000), 0.2f)});
    }
    // Starts and waits until the tap's start has come back.
    void startRecording(const std::optional<QString>& app = std::nullopt)
    {
        const int starts = platform.systemAudioTap.starts;
        recorder->start(app);
        ASSERT_EQ(kind(), Kind::recording);
        ASSERT_TRUE(waitUntil([&] {
            QCoreApplication::processEvents();
            return platform.systemAudioTap.starts > starts && (platform.systemAudioTap.writer || recorder->micOnly());
        }));
    }
    // Stops and waits until the notes are written (or failed).
    void stopAndFinish()
    {
        recorder->stop();
        ASSERT_TRUE(waitUntil([&] { return kind() == Kind::idle; }, 30'000));
    }

    QStringList recordingFolders() const
    {
        return QDir(ostrel::MeetingRecorder::recordingsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QStringList notesEntries() const
    {
        return QDir(ostrel::MeetingRecorder::notesFolder())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    QString notesText(const QString& name) const
    {
        QFile file(QDir(ostrel::MeetingRecorder::notesFolder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<ostrel::MeetingRecorder> recorder;
};
