// The teleprompter view on a real session, laid out and drawn by ViewKit on the offscreen
// platform: what it shows for the session's state, what its controls do, and the measurements it
// hands back so the text scrolls to the reader's place.
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Prompter/LevelDots.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "Ostrel/Features/Prompter/PrompterView.h"
#include "Ostrel/Features/Prompter/ScriptScroller.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include "Support/QStringPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;
using namespace Qt::StringLiterals;
using viewkit::Element;

namespace {

QString numberedWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << u"word%1"_s.arg(i);
    return words.join(u' ');
}

class PrompterViewTest : public testing::Test {
protected:
    explicit PrompterViewTest(const QString& body = numberedWords(40))
        : session(Script(u"S1"_s, u"Launch video"_s, body, start), platform.services(), clock, delays)
    {
    }

    void show()
    {
        view = std::make_unique<viewkit::HostingView>([this] {
            return viewkit::View(
                PrompterView {session, QSizeF(180, 32), [this] { ++closes; }, [this] { ++scriptOpens; }});
        });
        frames = std::make_shared<viewkit::ManualFrameClock>(clock.now());
        view->host().setFrameClock(frames);
        view->resize(720, 262);
        view->show();
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            view->layoutNow();
        }
    }
    const Element* find(const QString& text) { return driver->find(text); }
    bool shows(const QString& text) { return find(text) != nullptr; }
    void tap(const QString& label)
    {
        const Element* element = find(label);
        ASSERT_NE(element, nullptr) << label.toStdString();
        driver->tap(*element);
        settle();
    }
    const Element* word(int index) { return driver->root().findText(u"word%1"_s.arg(index)); }

    const QDateTime start = QDateTime(QDate(2024, 3, 5), QTime(9, 0), QTimeZone::utc());
    ManualClock clock {start, QTimeZone::utc(), 1000};
    ManualDelayedSteps delays;
    platform::FakePlatform platform;
    PrompterSession session;
    int closes = 0;
    int scriptOpens = 0;
    std::unique_ptr<viewkit::HostingView> view;
    std::shared_ptr<viewkit::ManualFrameClock> frames;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

} // namespace

TEST(LevelDots, LightsABarForEveryFifthOfTheLevelPassed)
{
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.2f, 1}, {0.21f, 2}, {0.5f, 3}, {0.81f, 5}, {1.0f, 5}};
    for (const auto& [level, lit] : cases) {
        int count = 0;
        for (int i = 0; i < LevelDots::bars; ++i)
            count += LevelDots::isLit(i, level) ? 1 : 0;
        EXPECT_EQ(count, lit) << level;
    }
}

TEST(PrompterViewText, ProgressReadsPercentAndTheWholeScriptsReadingTime)
{
    EXPECT_EQ(PrompterView::progressText(0.999, 120), u"99% · ~2m"_s);
    EXPECT_EQ(PrompterView::progressText(0, 120), u"0% · ~2m"_s);
    EXPECT_EQ(PrompterView::progressText(1, 0), u"100% · ~0s"_s);
}

TEST_F(PrompterViewTest, ShowsTheCountdownOverTheText)
{
    session.startCountdown();
    show();
    EXPECT_NE(driver->root().findAccessibilityLabel(u"Starting in 3"_s), nullptr);
    EXPECT_TRUE(shows(u"3"_s));
    clock.advance(3);
    delays.advance(3);
    settle();
    EXPECT_EQ(driver->root().findAccessibilityLabel(u"Starting in 1"_s), nullptr);
    EXPECT_FALSE(shows(u"3"_s));
    EXPECT_TRUE(session.playing.untracked());
    EXPECT_NE(driver->root().findAccessibilityLabel(u"Pause (Space)"_s), nullptr);
}

// The countdown stands on a dark disc: the words scrolled under it never run through the number.
TEST_F(PrompterViewTest, TheCountdownStandsOnItsOwnBackdrop)
{
    session.startCountdown();
    show();
    // The notch draws in the dark appearance: light words on black.
    viewkit::Environment dark;
    dark.colorScheme = viewkit::ColorScheme::dark;
    view->host().setEnvironment(dark);
    frames->advance(1); // the number has grown in
    settle();
    const Element* number = driver->root().findAccessibilityLabel(u"Starting in 3"_s);
    ASSERT_NE(number, nullptr);
    const QImage image = view->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    // Light pixels (words, or whatever lies behind) in a ring around the number, just outside the digit.
    const QPointF centre = number->frame().center();
    int ink = 0;
    int sampled = 0;
    for (int dy = -48; dy <= 48; dy += 2) {
        for (int dx = -48; dx <= 48; dx += 2) {
            const double distance = std::hypot(dx, dy);
            if (distance < 36 || distance > 48)
                continue;
            const QColor pixel
                = image.pixelColor(QPoint(int((centre.x() + dx) * scale), int((centre.y() + dy) * scale)));
            ++sampled;
            if (pixel.lightness() > 150 && pixel.hslSaturation() < 40)
                ++ink;
        }
    }
    ASSERT_GT(sampled, 100);
    EXPECT_LT(ink, sampled / 50) << ink << " of " << sampled << " pixels around the number are light";
}

TEST_F(PrompterViewTest, ControlsDriveTheSession)
{
    show();
    tap(u"Play (Space)"_s);
    EXPECT_TRUE(session.playing.untracked());
    tap(u"Pause (Space)"_s);
    EXPECT_FALSE(session.playing.untracked());
    tap(u"Fast"_s);
    EXPECT_EQ(session.speed(), PrompterSpeed::fast);
    tap(u"Close (Esc)"_s);
    tap(u"Scripts"_s);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(scriptOpens, 1);

    // Text size steps by 3 between 16 and 48.
    const std::tuple<double, QString, double> steps[] = {{17, u"Smaller text"_s, 16}, {16, u"Smaller text"_s, 16},
        {46, u"Larger text"_s, 48}, {48, u"Larger text"_s, 48}, {26, u"Larger text"_s, 29}};
    for (const auto& [from, button, to] : steps) {
        session.setFontSize(from);
        settle();
        tap(button);
        EXPECT_DOUBLE_EQ(session.fontSize(), to) << button.toStdString() << " at " << from;
    }
}

TEST_F(PrompterViewTest, FollowingTheVoiceSwapsTheSpeedForTheListeningChip)
{
    show();
    EXPECT_TRUE(shows(u"Normal"_s));
    tap(u"Follow my voice"_s);
    ASSERT_TRUE(session.followVoice.untracked());
    EXPECT_FALSE(shows(u"Normal"_s));
    EXPECT_TRUE(shows(u"Paused"_s));
    EXPECT_NE(driver->root().findAccessibilityLabel(u"Following your voice (click for auto-scroll)"_s), nullptr);
    session.play();
    settle();
    EXPECT_TRUE(shows(u"Listening — just read"_s));
    tap(u"Following your voice (click for auto-scroll)"_s);
    EXPECT_FALSE(session.followVoice.untracked());
    EXPECT_TRUE(shows(u"Normal"_s));
}

TEST_F(PrompterViewTest, ColoursTheReadWordsAndScrollsTheCurrentWordIntoPlace)
{
    session.setFollowVoice(true);
    session.jump(10);
    show();
    for (int i : {0, 9, 10, 11, 39}) {
        const viewkit::Color expected = i < 10 ? Palette::notchInk.opacity(0.38)
            : i == 10                          ? Tint::today
                                               : Palette::notchInk;
        EXPECT_EQ(ScriptScroller::color(session, i), expected) << i;
    }
    EXPECT_EQ(ScriptScroller::currentWord(session), 10);

    // The measurements came back: the text's height and the current word's top within it, and
    // the text stands so that the current word is 1.45 font sizes below the top of the area.
    session.jump(20);
    frames->advance(1);
    settle();
    frames->advance(1);
    settle();
    const Element* current = word(20);
    const Element* first = word(0);
    const Element* area = driver->root().findAccessibilityLabel(u"Script"_s);
    ASSERT_TRUE(current && first && area);
    EXPECT_GT(session.contentHeight.untracked(), session.currentWordY.untracked());
    EXPECT_GT(session.currentWordY.untracked(), 0);
    EXPECT_NEAR(session.currentWordY.untracked(), current->frame().top() - first->frame().top(), 0.5);
    EXPECT_NEAR(current->frame().top() - area->frame().top(), 1.45 * session.fontSize(), 0.5);

    // A tap on a word moves the place there; a manual scroll offers the way back.
    driver->tap(*word(25));
    settle();
    EXPECT_EQ(session.follower().position(), 25);
    session.scroll(30);
    settle();
    ASSERT_TRUE(shows(u"Back to my place"_s));
    tap(u"Back to my place"_s);
    EXPECT_EQ(session.scrollOverride.untracked(), std::nullopt);
    EXPECT_FALSE(shows(u"Back to my place"_s));

    // Past the last word, the last word carries the measurement.
    session.jump(40);
    EXPECT_EQ(ScriptScroller::currentWord(session), 39);
    EXPECT_EQ(ScriptScroller::color(session, 39), Palette::notchInk.opacity(0.38));
}

TEST_F(PrompterViewTest, AutoScrollMovesTheTextWithTheFrameClock)
{
    session.setFontSize(48);
    show();
    const double top = word(0)->frame().top();
    EXPECT_DOUBLE_EQ(session.progress(), 0);
    session.play();
    settle();
    clock.advance(2);
    frames->advance(2);
    settle();
    // Two seconds at normal speed and font 48 move the text up by 96 points.
    EXPECT_NEAR(top - word(0)->frame().top(), 96, 1);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(ScriptScroller::color(session, i), Palette::notchInk);
    driver->tap(*word(5));
    EXPECT_EQ(session.follower().position(), 0);
}

TEST_F(PrompterViewTest, TheTextAsksForFramesOnlyWhileItAutoScrolls)
{
    show();
    // Seconds to the next frame the view asks for: the once-a-second texts at most, unless it scrolls.
    const auto nextFrameIn = [this] {
        const std::optional<double> requested = frames->requestedFrame();
        return requested ? *requested - frames->now() : 1e9;
    };
    EXPECT_GT(nextFrameIn(), 0.5);
    session.play();
    settle();
    EXPECT_LE(nextFrameIn(), 1.0 / 30 + 1e-9);
    frames->advance(1.0 / 30);
    settle();
    EXPECT_LE(nextFrameIn(), 1.0 / 30 + 1e-9) << "and goes on frame by frame";
    session.pause();
    settle();
    EXPECT_GT(nextFrameIn(), 0.5) << "paused, the text stands still";
}

TEST_F(PrompterViewTest, ShowsRecordingTimeAndMessagesInPlaceOfProgress)
{
    session.makeRecordingURL = [] { return QDir::temp().filePath(u"prompter-view-test.m4a"_s); };
    session.toggleRecording();
    show();
    EXPECT_TRUE(shows(u"REC 0:00"_s));
    EXPECT_NE(driver->root().findAccessibilityLabel(u"Stop recording and save the voice note"_s), nullptr);
    const std::pair<int, QString> times[] = {{75, u"REC 1:15"_s}, {3725 - 75, u"REC 1:02:05"_s}};
    for (const auto& [seconds, text] : times) {
        clock.advance(seconds);
        frames->advance(seconds);
        settle();
        EXPECT_TRUE(shows(text)) << text.toStdString();
    }
    EXPECT_TRUE(shows(u"0% · ~16s"_s));
    session.showMessage(u"Saved “Launch video” to your Shelf"_s);
    settle();
    EXPECT_TRUE(shows(u"Saved “Launch video” to your Shelf"_s));
    EXPECT_FALSE(shows(u"0% · ~16s"_s));
    clock.advance(5);
    delays.advance(5);
    settle();
    EXPECT_TRUE(shows(u"0% · ~16s"_s));
    session.end();
}

class EmptyPrompterViewTest : public PrompterViewTest {
protected:
    EmptyPrompterViewTest()
        : PrompterViewTest(QString())
    {
    }
};

TEST_F(EmptyPrompterViewTest, AnEmptyScriptHasNoHeightAndNoProgress)
{
    show();
    EXPECT_DOUBLE_EQ(session.contentHeight.untracked(), 0);
    EXPECT_TRUE(shows(u"0% · ~0s"_s));
}

// Renderings for people to look at (build/gallery): auto-scroll with a countdown, and voice
// following while recording, in both colour schemes.
TEST_F(PrompterViewTest, Gallery)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    platform::FakePlatform fakes;
    PrompterSession reading(Script(u"S2"_s, u"Quarterly update"_s,
                                u"Good morning, everyone. Thanks for joining the quarterly update.\n"
                                "We shipped the new onboarding flow in April, and sign-ups grew by a third.\n"
                                "Next quarter we focus on speed: every page should open in under a second."_s,
                                start),
        fakes.services(), clock, delays);
    const auto save = [&](const QString& name) {
        for (const auto scheme : {viewkit::ColorScheme::light, viewkit::ColorScheme::dark}) {
            viewkit::ViewHost host([&] {
                return viewkit::View(PrompterView {reading, QSizeF(180, 32), [] {}, [] {}})
                    .background(viewkit::ColorView(Palette::notchInverse));
            });
            host.setFrameClock(std::make_shared<viewkit::ManualFrameClock>(clock.now()));
            // Twice, so the measured text height reaches the session before the picture is taken.
            host.render(viewkit::RenderOptions {QSizeF(720, 262), 2, scheme});
            QCoreApplication::processEvents();
            const QImage image = host.render(viewkit::RenderOptions {QSizeF(720, 262), 2, scheme});
            ASSERT_FALSE(image.isNull());
            const QString file = folder + u"/prompter-"_s + name
                + (scheme == viewkit::ColorScheme::light ? u"-light.png"_s : u"-dark.png"_s);
            EXPECT_TRUE(image.save(file)) << file.toStdString();
        }
    };
    reading.startCountdown();
    save(u"countdown"_s);
    reading.togglePlay();
    reading.setFollowVoice(true);
    reading.jump(14);
    reading.level = 0.5f;
    reading.makeRecordingURL = [] { return QDir::temp().filePath(u"prompter-gallery.m4a"_s); };
    reading.toggleRecording();
    clock.advance(0.7);
    delays.advance(0.7);
    save(u"following"_s);
    reading.end();
}
