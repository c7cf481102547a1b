// A whole meeting on a private sound server: speech into the microphone and speech the computer
// plays, recorded, transcribed by the real recogniser and written as notes.
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/Linux/PulseMicrophone.h"
#include "Platform/Linux/PulseSystemAudioTap.h"
#include "Platform/Linux/SphinxTrackTranscriber.h"
#include "Platform/Testing/FakePlatform.h"

#include "Support/EventLoop.h"
#include "Support/ModelStack.h"
#include "Support/PulseServer.h"
#include "Support/QStringPrinter.h"
#include "Support/SpokenAudio.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

platform::PlatformServices::Parts soundParts()
{
    platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
    const auto sound = std::make_shared<platform::PulseConnection>();
    sound->settle(std::chrono::seconds(5));
    parts.microphone = std::make_unique<platform::PulseMicrophone>(sound);
    parts.systemAudioTap = std::make_unique<platform::PulseSystemAudioTap>(sound);
    parts.trackTranscriber
        = std::make_unique<platform::SphinxTrackTranscriber>(platform::SphinxDecoders::defaultModelFolder());
    return parts;
}

// The words of the turns of one speaker in the notes' transcript.
QString turnsOf(const QString& notes, const QString& label)
{
    QStringList texts;
    const QRegularExpression line(
        QStringLiteral("^\\*\\*%1\\*\\* \\(\\d+:\\d\\d\\): (.*)  $").arg(label), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(notes); it.hasNext();)
        texts << it.next().captured(1);
    return texts.join(QLatin1Char(' '));
}

} // namespace

TEST(WholeMeetingTest, BothSidesOfACallEndAsMarkdownNotes)
{
    QTemporaryDir dir;
    PulseServer server;
    // The computer plays into "null"; the microphone hears the second output, "mic".
    server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=mic")});
    server.pactl({QStringLiteral("set-default-sink"), QStringLiteral("null")});
    server.makeMicrophoneOf(QStringLiteral("mic"));
    const QString mine = QStringLiteral("please send me the report");
    const QString theirs = QStringLiteral("the weather is nice today");
    const QString mineFile = synthesise(mine, dir.path());
    const QString theirsFile = synthesise(theirs, dir.path());
    ASSERT_FALSE(mineFile.isEmpty() || theirsFile.isEmpty());

    // The tracks are timed by the real clock.
    testsupport::ModelStack<SystemClock> stack(soundParts());
    MeetingRecorder recorder(stack.buildModel(), stack.services);
    QStringList asked;
    // A stand-in for the language model, answering at once in its reply format.
    recorder.summarizeMeeting = [&](const QString& transcript, auto done) {
        asked << transcript;
        done(MeetingNotes::parseSummary(
            QStringLiteral("SUMMARY: A report was asked for.\nACTION ITEMS:\n- [ ] Send the report\n")));
    };

    recorder.start(std::nullopt);
    ASSERT_EQ(recorder.state().kind, MeetingRecorder::State::Kind::recording);
    // Both streams are up once the server lists them.
    ASSERT_TRUE(waitUntil([&] {
        return server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")})
                   .count('\n')
            >= 2;
    }));
    runFor(500);
    ASSERT_TRUE(server.play(mineFile, QStringLiteral("mic")));
    runFor(1000);
    ASSERT_TRUE(server.play(theirsFile));
    runFor(1000);
    EXPECT_FALSE(recorder.micOnly());
    recorder.stop();
    ASSERT_TRUE(waitUntil([&] { return recorder.state().kind == MeetingRecorder::State::Kind::idle; }, 120'000));

    const QStringList notes = QDir(MeetingRecorder::notesFolder()).entryList({QStringLiteral("*.md")});
    ASSERT_EQ(notes.size(), 1);
    QFile file(QDir(MeetingRecorder::notesFolder()).filePath(notes.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("# Meeting\n"))) << text.toStdString();
    EXPECT_GE(wordsHeard(mine, turnsOf(text, QStringLiteral("You"))), 0.6) << text.toStdString();
    EXPECT_GE(wordsHeard(theirs, turnsOf(text, QStringLiteral("Others"))), 0.6) << text.toStdString();
    // The microphone spoke first, and the shared time line keeps that order.
    EXPECT_LT(text.indexOf(QStringLiteral("**You**")), text.indexOf(QStringLiteral("**Others**")));
    EXPECT_TRUE(text.contains(QStringLiteral("## Action items\n\n- [ ] Send the report\n"))) << text.toStdString();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(QDir(MeetingRecorder::recordingsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}
