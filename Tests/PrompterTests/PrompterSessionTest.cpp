// One teleprompter run driven by a hand-moved clock, hand-moved delays, and the fake microphone,
// recogniser and encoder behind the real listener and recorder.
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Scripts/ScriptText.h"
#include "OstrelCore/Speech/SyncClap.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"

#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

QString wordsText(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << u"word%1"_s.arg(i);
    return words.join(u' ');
}

class PrompterSessionTest : public testing::Test {
protected:
    explicit PrompterSessionTest(
        const QString& body = u"Hello everyone, and welcome to the show.\nToday we talk about gardens."_s)
        : session(Script(u"S1"_s, u"Show"_s, body, start), platform.services(), clock, delays)
    {
    }

    // Time passes on the clock and the delays together, in small steps, so every delayed step
    // sees the clock at its own time.
    void pass(double seconds)
    {
        const int steps = int(std::lround(seconds * 20));
        for (int i = 0; i < steps; ++i) {
            m_elapsedMs += 50;
            clock.advance(0.05);
            // Kept on whole milliseconds, so a step due at 1.0 s runs exactly when 1.0 s has passed.
            delays.advance(m_elapsedMs / 1000.0 - delays.now());
        }
    }
    double offset() const { return session.autoOffset(clock.now()); }
    platform::FakeRecognitionRequest& recognition() { return *platform.speechEngine.sessions.back(); }
    void hear(const QString& transcript)
    {
        const auto before = session.follower().position();
        recognition().send({transcript, false, std::nullopt});
        waitUntil([&] { return session.follower().position() != before; }, 2000);
    }
    void speak(int frames)
    {
        platform::FakeAudioInput& input = *platform.microphone.lastInput;
        input.push(AudioBuffer {*input.currentFormat, std::vector<float>(std::size_t(frames), 0.1f)});
    }

    const QDateTime start = QDateTime(QDate(2024, 3, 5), QTime(9, 0), QTimeZone::utc());
    ManualClock clock {start, QTimeZone::utc(), 1000};
    ManualDelayedSteps delays;
    platform::FakePlatform platform;
    // Outlives the session, whose recorder finishes and drops its files as it goes.
    QTemporaryDir recordings;
    PrompterSession session;
    // The sample rate of every clap sounded; none sounds while `clipsPlay` is off.
    QList<int>& clips = platform.systemSound.clips;
    bool& clipsPlay = platform.systemSound.clipsPlay;

private:
    qint64 m_elapsedMs = 0;
};

} // namespace

TEST_F(PrompterSessionTest, CountsDownThreeTwoOneAndThenPlays)
{
    session.contentHeight = 5000;
    session.startCountdown();
    EXPECT_EQ(session.countdown.untracked(), 3);
    pass(1);
    EXPECT_EQ(session.countdown.untracked(), 2);
    pass(1);
    EXPECT_EQ(session.countdown.untracked(), 1);
    EXPECT_FALSE(session.playing.untracked());
    pass(1);
    EXPECT_EQ(session.countdown.untracked(), std::nullopt);
    EXPECT_TRUE(session.playing.untracked());
    EXPECT_EQ(session.playStartedAt.untracked(), clock.now());
    EXPECT_EQ(delays.pendingCount(), 0);

    // Space during a countdown plays at once, and the cancelled tick never comes.
    session.restart();
    EXPECT_FALSE(session.playing.untracked());
    EXPECT_DOUBLE_EQ(session.accumulatedOffset.untracked(), 0);
    pass(0.5);
    session.togglePlay();
    EXPECT_TRUE(session.playing.untracked());
    EXPECT_EQ(session.countdown.untracked(), std::nullopt);
    pass(5);
    EXPECT_TRUE(session.playing.untracked());

    // Pausing during a countdown stops it.
    session.restart();
    session.pause();
    pass(4);
    EXPECT_FALSE(session.playing.untracked());
    EXPECT_EQ(session.countdown.untracked(), std::nullopt);
}

TEST_F(PrompterSessionTest, AutoScrollFollowsTheClockAtTheChosenSpeedAndFont)
{
    struct Case {
        const char* name;
        PrompterSpeed speed;
        double fontSize;
        double contentHeight;
        double after10s;
    };
    const Case cases[] = {
        {"Normal", PrompterSpeed::normal, 26, 5000, 260},
        {"Fast", PrompterSpeed::fast, 26, 5000, 400},
        {"Slow", PrompterSpeed::slow, 26, 5000, 160},
        {"LargerFontScrollsFaster", PrompterSpeed::normal, 39, 5000, 390},
        {"ShortTextNeverMoves", PrompterSpeed::normal, 26, 30, 0},
        {"StopsAtTheLimit", PrompterSpeed::fast, 20, 300, 268},
    };
    for (const Case& c : cases) {
        platform::FakePlatform fakes;
        PrompterSession s(Script(u"S"_s, u"T"_s, u"a b c"_s, start), fakes.services(), clock, delays);
        s.contentHeight = c.contentHeight;
        s.setSpeed(c.speed);
        s.setFontSize(c.fontSize);
        s.play();
        EXPECT_NEAR(s.autoOffset(clock.now().addSecs(10)), c.after10s, 1e-9) << c.name;
        EXPECT_NEAR(s.autoOffset(clock.now().addSecs(1000)), s.limit(), 1e-9) << c.name;
    }

    // 1000 high at font 20: the limit is 968, where auto-scroll stops with the progress full.
    session.contentHeight = 1000;
    session.setFontSize(20);
    EXPECT_DOUBLE_EQ(session.limit(), 968);
    session.play();
    pass(100);
    EXPECT_DOUBLE_EQ(offset(), 968);
    EXPECT_DOUBLE_EQ(session.progress(), 1);
    session.contentHeight = 30;
    session.setFontSize(26);
    EXPECT_DOUBLE_EQ(offset(), 0);
    EXPECT_DOUBLE_EQ(session.progress(), 0);
}

TEST_F(PrompterSessionTest, ChangingSpeedOrFontGoesOnFromTheSameOffset)
{
    session.contentHeight = 5000;
    session.play();
    pass(10);
    EXPECT_NEAR(offset(), 260, 1e-9);
    session.setSpeed(PrompterSpeed::fast);
    EXPECT_NEAR(offset(), 260, 1e-9);
    pass(1);
    EXPECT_NEAR(offset(), 300, 1e-9);
    session.setSpeed(PrompterSpeed::normal);
    pass(1);
    EXPECT_NEAR(offset(), 326, 1e-9);
    // A font change keeps the offset and scales the rate; assigning the same size changes nothing.
    session.setFontSize(39);
    session.setFontSize(39);
    EXPECT_NEAR(offset(), 326, 1e-9);
    pass(1);
    EXPECT_NEAR(offset(), 365, 1e-9);

    // Paused, the offset stands still and survives the pause.
    session.pause();
    pass(5);
    EXPECT_NEAR(offset(), 365, 1e-9);
    EXPECT_EQ(session.playStartedAt.untracked(), std::nullopt);
    session.togglePlay();
    pass(1);
    EXPECT_NEAR(offset(), 404, 1e-9);
}

TEST_F(PrompterSessionTest, ManualScrollMovesTheAutoScrollWithinItsBounds)
{
    session.contentHeight = 5000;
    session.play();
    pass(10);
    session.scroll(36.4);
    EXPECT_NEAR(offset(), 296.4, 1e-9);
    pass(1);
    EXPECT_NEAR(offset(), 322.4, 1e-9);
    session.scroll(-1000);
    EXPECT_DOUBLE_EQ(offset(), 0);
    session.pause();
    session.scroll(100000);
    EXPECT_DOUBLE_EQ(offset(), session.limit());
    // A tap on a word means nothing without voice following.
    session.jump(5);
    EXPECT_EQ(session.follower().position(), 0);
}

TEST_F(PrompterSessionTest, FollowsTheVoiceAndAManualScrollWinsUntilTheReaderMovesOn)
{
    session.contentHeight = 1000;
    session.setFontSize(20);
    session.currentWordY = 100;
    EXPECT_DOUBLE_EQ(session.voiceOffset(), 71);
    session.currentWordY = 10;
    EXPECT_DOUBLE_EQ(session.voiceOffset(), 0);
    session.currentWordY = 400;

    session.play();
    pass(10);
    const double autoScrolled = offset();
    session.setFollowVoice(true);
    ASSERT_TRUE(session.followVoice.untracked());
    EXPECT_TRUE(session.playing.untracked());
    ASSERT_EQ(platform.speechEngine.sessions.size(), 1u);
    const QStringList hints = recognition().hints;
    EXPECT_TRUE(hints.contains(u"everyone"_s));
    EXPECT_TRUE(hints.contains(u"show"_s));
    EXPECT_TRUE(hints.contains(u"gardens"_s));
    EXPECT_FALSE(hints.contains(u"gardens."_s));
    EXPECT_FALSE(hints.contains(u"the"_s));
    EXPECT_EQ(hints.count(u"Hello"_s), 1);

    EXPECT_DOUBLE_EQ(session.shownOffset(clock.now()), session.voiceOffset());
    hear(u"hello everyone and"_s);
    EXPECT_EQ(session.follower().position(), 3);
    EXPECT_NEAR(session.progress(), 3.0 / 12.0, 1e-12);

    // The down arrow moves from the voice offset; a transcript that moves the follower clears it,
    // one that doesn't leaves it.
    session.scroll(28);
    EXPECT_EQ(session.scrollOverride.untracked(), session.voiceOffset() + 28);
    EXPECT_DOUBLE_EQ(session.shownOffset(clock.now()), session.voiceOffset() + 28);
    recognition().send({u"hello everyone and"_s, false, std::nullopt});
    runFor(50);
    EXPECT_TRUE(session.scrollOverride.untracked());
    hear(u"hello everyone and welcome"_s);
    EXPECT_EQ(session.scrollOverride.untracked(), std::nullopt);

    // A tapped word becomes the place.
    session.scroll(-50);
    session.jump(9);
    EXPECT_EQ(session.follower().position(), 9);
    EXPECT_EQ(session.scrollOverride.untracked(), std::nullopt);

    // Turning it off goes back to where the auto-scroll stood.
    session.scroll(10);
    session.setFollowVoice(false);
    EXPECT_FALSE(session.followVoice.untracked());
    EXPECT_EQ(session.scrollOverride.untracked(), std::nullopt);
    EXPECT_TRUE(session.playing.untracked());
    EXPECT_TRUE(recognition().cancelled);
    EXPECT_NEAR(offset(), autoScrolled, 1e-9);
}

TEST_F(PrompterSessionTest, FallsBackToAutoScrollWhenTheVoiceCannotBeFollowed)
{
    session.contentHeight = 5000;
    // Refused access: voice following stays off and playback stays paused.
    platform.speechEngine.available = false;
    session.play();
    pass(2);
    session.setFollowVoice(true);
    EXPECT_FALSE(session.followVoice.untracked());
    EXPECT_FALSE(session.playing.untracked());
    EXPECT_EQ(session.message.untracked(),
        u"On-device speech recognition isn't available for your language, so auto-scroll is used instead."_s);
    // With the speech model there but no sound input, the missing microphone is named.
    platform.speechEngine.available = true;
    platform.microphone.granted = false;
    session.setFollowVoice(true);
    EXPECT_FALSE(session.followVoice.untracked());
    EXPECT_EQ(session.message.untracked(), QString::fromUtf8(platform::Microphone::missing));
    platform.microphone.granted = true;

    // Access granted but the microphone won't start: the failure shows and time takes over.
    platform.speechEngine.available = true;
    session.setFollowVoice(true);
    EXPECT_TRUE(session.followVoice.untracked());
    EXPECT_EQ(session.message.untracked(), std::nullopt);
    platform.microphone.lastInput->startError = u"Device busy"_s;
    const double before = offset();
    session.play();
    EXPECT_FALSE(session.followVoice.untracked());
    EXPECT_TRUE(session.playing.untracked());
    ASSERT_TRUE(session.message.untracked());
    EXPECT_TRUE(session.message.untracked()->contains(u"Device busy"_s)) << session.message.untracked()->toStdString();
    pass(1);
    EXPECT_NEAR(offset(), before + 26, 1e-9);
}

// A recogniser whose model cannot load ends its one session with the reason: the reason shows and
// the text scrolls by time, instead of a session opening after every failed one.
TEST_F(PrompterSessionTest, ARecogniserThatCannotLoadHandsTheTextToTheClockWithTheReason)
{
    const QString reason = u"The speech recogniser could not be loaded: libMissing.so was not found."_s;
    session.contentHeight = 5000;
    session.setFollowVoice(true);
    session.play();
    ASSERT_EQ(platform.speechEngine.sessions.size(), 1u);
    const double before = offset();
    recognition().send({{}, true, reason, true});
    ASSERT_TRUE(waitUntil([&] { return !session.followVoice.untracked(); }));
    EXPECT_EQ(session.message.untracked(), reason);
    EXPECT_TRUE(session.playing.untracked());
    EXPECT_EQ(platform.speechEngine.sessions.size(), 1u);
    pass(1);
    EXPECT_NEAR(offset(), before + 26, 1e-9);
}

TEST_F(PrompterSessionTest, RecordsWithASyncClapAndHandsTheFileOn)
{
    int made = 0;
    session.makeRecordingURL = [&] { return recordings.filePath(u"take%1.m4a"_s.arg(++made)); };
    QList<std::pair<QString, double>> finished;
    session.onRecordingFinished = [&](const QString& url, double seconds) { finished.append({url, seconds}); };

    session.toggleRecording();
    ASSERT_EQ(session.recordingStartedAt.untracked(), clock.now());
    pass(0.65);
    EXPECT_TRUE(clips.isEmpty());
    pass(0.1);
    EXPECT_EQ(clips, QList<int> {SyncClap::sampleRate});
    EXPECT_TRUE(session.clapFlash.untracked());
    pass(0.6);
    EXPECT_FALSE(session.clapFlash.untracked());

    // The session's end finishes the recording once, with the file and its length.
    speak(48'000);
    speak(24'000);
    session.end();
    EXPECT_EQ(session.recordingStartedAt.untracked(), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0].first, recordings.filePath(u"take1.m4a"_s));
    EXPECT_DOUBLE_EQ(finished[0].second, 1.5);
    EXPECT_TRUE(QFileInfo::exists(finished[0].first));
    session.end();
    runFor(100);
    EXPECT_EQ(finished.size(), 1);

    // Stopped within 0.7 s: no clap. Started again at once: only the new recording's clap. A
    // recording that wrote nothing is dropped without a word.
    clips.clear();
    session.toggleRecording();
    pass(0.3);
    session.toggleRecording();
    session.toggleRecording();
    pass(0.5);
    EXPECT_TRUE(clips.isEmpty());
    pass(0.3);
    EXPECT_EQ(clips.size(), 1);
    session.toggleRecording();
    runFor(100);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(session.message.untracked(), std::nullopt);

    // Without a clap setting or a player, there is no sound; the flash still shows.
    clipsPlay = false;
    session.toggleRecording();
    pass(0.75);
    EXPECT_TRUE(session.clapFlash.untracked());
    session.toggleRecording();
    session.playSyncClap = false;
    clipsPlay = true;
    clips.clear();
    session.toggleRecording();
    pass(2);
    EXPECT_TRUE(clips.isEmpty());
}

TEST_F(PrompterSessionTest, ARecordingThatCannotStartSaysWhy)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"MicrophoneRefused", [&] { platform.microphone.granted = false; },
            QString::fromUtf8(platform::Microphone::missing)},
        {"NoLocation", [] {}, u"Recording isn't available."_s},
        {"LocationGone",
            [&] {
                session.makeRecordingURL
                    = []() -> QString { throw OstrelError::invalid(u"The shelf folder is gone."_s); };
            },
            u"The shelf folder is gone."_s},
        {"NoMicrophone",
            [&] {
                session.makeRecordingURL = [] { return u"/tmp/unused.m4a"_s; };
                platform.microphone.lastInput->currentFormat = std::nullopt;
            },
            u"No microphone was found."_s},
    };
    for (const Case& c : cases) {
        c.arrange();
        session.toggleRecording();
        EXPECT_EQ(session.message.untracked(), c.message) << c.name;
        EXPECT_EQ(session.recordingStartedAt.untracked(), std::nullopt) << c.name;
        platform.microphone.granted = true;
    }
}

// The file is created off the main thread: a recording whose file cannot be made ends once that is known.
TEST_F(PrompterSessionTest, ARecordingWhoseFileCannotBeMadeEndsAndSaysWhy)
{
    session.makeRecordingURL = [] { return u"/tmp/unused.m4a"_s; };
    platform.audioEncoder.failCreate = true;
    session.toggleRecording();
    ASSERT_TRUE(waitUntil([&] { return session.message.untracked().has_value(); }));
    EXPECT_EQ(session.message.untracked(), u"Couldn't start the microphone: The file can't be created."_s);
    EXPECT_EQ(session.recordingStartedAt.untracked(), std::nullopt);
}

TEST_F(PrompterSessionTest, MessagesClearThemselvesFiveSecondsAfterTheyWereSet)
{
    session.showMessage(u"Saved to your Shelf"_s);
    pass(3);
    session.showMessage(u"Saved again"_s);
    pass(2.5);
    EXPECT_EQ(session.message.untracked(), u"Saved again"_s);
    pass(2.5);
    EXPECT_EQ(session.message.untracked(), std::nullopt);
}

TEST_F(PrompterSessionTest, DelayedStepsDoNothingOnceTheSessionIsGone)
{
    auto gone = std::make_unique<PrompterSession>(
        Script(u"S"_s, u"T"_s, u"a b"_s, start), platform.services(), clock, delays);
    gone->makeRecordingURL = [] { return u"/tmp/never.m4a"_s; };
    gone->startCountdown();
    gone->showMessage(u"Bye"_s);
    gone->toggleRecording();
    gone.reset();
    clips.clear();
    pass(6);
    EXPECT_TRUE(clips.isEmpty());
}

class EmptyScriptSessionTest : public PrompterSessionTest {
protected:
    EmptyScriptSessionTest()
        : PrompterSessionTest(QString())
    {
    }
};

TEST_F(EmptyScriptSessionTest, HasNoWordsAndNoProgress)
{
    EXPECT_TRUE(session.words().isEmpty());
    session.setFollowVoice(true);
    EXPECT_DOUBLE_EQ(session.progress(), 0);
    session.play();
    EXPECT_TRUE(std::isfinite(session.progress()));
}

class FortyWordSessionTest : public PrompterSessionTest {
protected:
    FortyWordSessionTest()
        : PrompterSessionTest(wordsText(40))
    {
    }
};

TEST_F(FortyWordSessionTest, ProgressWhileFollowingIsTheShareOfWordsRead)
{
    session.setFollowVoice(true);
    session.jump(10);
    EXPECT_DOUBLE_EQ(session.progress(), 0.25);
    session.restart();
    EXPECT_EQ(session.follower().position(), 0);
    EXPECT_EQ(session.countdown.untracked(), 3);
}

TEST(PrompterHints, CountCharactersAsTheyAreSeen)
{
    // A letter with a combining mark and an emoji are one character each, not two code units.
    const QStringList hints = prompterHints(ScriptText::words(u"e\u0301te\u0301 \U0001F44D\U0001F44D cafe\u0301"_s));
    ASSERT_EQ(hints.size(), 1) << hints.join(u' ').toStdString();
    EXPECT_EQ(hints.first().normalized(QString::NormalizationForm_C), u"caf\u00e9"_s);
}
