// The music tab, the now-playing peek and the model's now-playing members, on the real model and
// a centre fed with the helper's message lines; both views rendered for people to look at.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/NowPlaying/Equalizer.h"
#include "Ostrel/Features/NowPlaying/MusicTab.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "Ostrel/Features/NowPlaying/NowPlayingPeek.h"
#include "OstrelTests/ModelFixture.h"
#include "OstrelCore/NowPlaying/PlaybackClock.h"
#include "ScrubberBar.h"
#include "Support/EventLoop.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QPainter>

namespace {

using namespace modeltest;
using ostrel::NowPlayingCenter;
using viewkit::Element;

QByteArray line(const QString& json)
{
    return json.toUtf8() + '\n';
}

QByteArray cover()
{
    // A warm gradient with a light disc: a picture with an accent colour.
    QImage image(240, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 240, 240);
    gradient.setColorAt(0, QColor(0xE0, 0x4A, 0x2E));
    gradient.setColorAt(1, QColor(0x7A, 0x1C, 0x4F));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(120, 120), 70, 70);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class MusicViewsTest : public ModelTest {
protected:
    MusicViewsTest() { build(); }

    NowPlayingCenter& center() { return model->nowPlaying(); }

    // A paused track 20 s into 3 minutes, with whatever else the test adds.
    void report(const QString& extra = {}, bool playing = false)
    {
        center().received(line(QStringLiteral(R"({"type":"track","title":"Harbour Lights","artist":"Mira Vale",)"
                                              R"("album":"Tides","duration":180,"elapsed":20,"rate":1,"playing":%1%2})")
                                   .arg(playing ? QStringLiteral("true") : QStringLiteral("false"), extra)));
    }

    void show(std::function<viewkit::View()> content, QSize size = QSize(640, 280))
    {
        view = std::make_unique<viewkit::HostingView>(std::move(content));
        view->resize(size);
        view->show();
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
    }
    void showTab()
    {
        show([this] { return viewkit::View(ostrel::MusicTab {*model}); });
    }
    const Element* find(const QString& name) { return driver->find(name); }
    // The first slider under `parent`, as screen readers find it.
    static QAccessibleInterface* slider(QAccessibleInterface* parent)
    {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            if (QAccessibleInterface* found = !child       ? nullptr
                    : child->role() == QAccessible::Slider ? child
                                                           : slider(child))
                return found;
        }
        return nullptr;
    }

    // The first element under `parent` with the accessible name `name`.
    static QAccessibleInterface* named(QAccessibleInterface* parent, const QString& name)
    {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            if (QAccessibleInterface* found = !child         ? nullptr
                    : child->text(QAccessible::Name) == name ? child
                                                             : named(child, name))
                return found;
        }
        return nullptr;
    }

    std::unique_ptr<viewkit::HostingView> view;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

} // namespace

TEST_F(MusicViewsTest, withoutATrackTheTabSaysWhyAndOffersToTurnMusicOn)
{
    model->updateSettings([](ostrel::AppSettings& settings) { settings.musicInNotch = false; });
    showTab();
    EXPECT_NE(find(QStringLiteral("Nothing playing")), nullptr);
    EXPECT_NE(driver->root().findSymbol(QStringLiteral("music.note")), nullptr);

    // No helper library here: turning music on starts the centre, which finds none.
    driver->tap(*find(QStringLiteral("Turn on music")));
    driver->wait(0);
    EXPECT_TRUE(model->settings.untracked().musicInNotch);
    EXPECT_TRUE(center().running);
    EXPECT_EQ(find(QStringLiteral("Turn on music")), nullptr);
    EXPECT_NE(find(QStringLiteral("Music controls aren't available on this computer")), nullptr);
    EXPECT_NE(find(QStringLiteral("The desktop didn't share what's playing with Tavrin.")), nullptr);
    EXPECT_TRUE(model->settingsStore().loadSettings().musicInNotch) << "the setting is saved";

    // A track still shows while the helper says it is unavailable.
    report();
    center().unavailable = true;
    driver->wait(0);
    EXPECT_NE(find(QStringLiteral("Harbour Lights")), nullptr);
}

TEST_F(MusicViewsTest, theTrackShowsItsPlayerCreditsAndPosition)
{
    platform.workspace.installed << platform::InstalledApplication {
        QStringLiteral("mpv"), QStringLiteral("mpv Media Player"), home.filePath(QStringLiteral("mpv.desktop"))};
    report(QStringLiteral(R"(,"bundle":"mpv")"));
    showTab();
    EXPECT_NE(find(QStringLiteral("Playing in mpv Media Player")), nullptr);
    EXPECT_NE(find(QStringLiteral("Mira Vale · Tides")), nullptr);
    EXPECT_NE(find(QStringLiteral("Position 0:20 of 3:00")), nullptr);
    EXPECT_NE(find(QStringLiteral("-2:40")), nullptr);
    driver->tap(*find(QStringLiteral("Open")));
    EXPECT_EQ(platform.workspace.opened.size(), 1);

    const struct {
        QString fields;
        QString credits;
    } cases[] = {
        {QStringLiteral(R"("artist":"","album":"Tides")"), QStringLiteral("Tides")},
        {QStringLiteral(R"("artist":"Mira Vale")"), QStringLiteral("Mira Vale")},
    };
    for (const auto& c : cases) {
        center().received(
            line(QStringLiteral(R"({"type":"track","title":"Other","duration":0,"elapsed":5,%1})").arg(c.fields)));
        driver->wait(0);
        EXPECT_NE(find(c.credits), nullptr) << c.credits.toStdString();
        EXPECT_NE(find(QStringLiteral("Now playing")), nullptr) << "no player without a bundle";
        EXPECT_EQ(find(QStringLiteral("Open")), nullptr);
        EXPECT_NE(find(QStringLiteral("Live")), nullptr) << "a stream without duration";
    }
}

TEST_F(MusicViewsTest, controlsAndTheScrubberActOnTheShownTrack)
{
    report(QString(), true);
    showTab();
    driver->tap(*find(QStringLiteral("Pause")));
    EXPECT_FALSE(center().track.untracked()->isPlaying);
    ASSERT_NE(find(QStringLiteral("Play")), nullptr);
    EXPECT_NE(find(QStringLiteral("Previous")), nullptr);

    // Paused, the clocks still follow the pointer on the bar before it lets go.
    {
        const QRectF area = scrubberBar(driver->root());
        const QPointF at(area.left() + area.width() * 0.75, area.center().y());
        driver->press(at);
        EXPECT_NE(find(QStringLiteral("Position 2:15 of 3:00")), nullptr);
        driver->release(at);
    }

    // The bar lies between the two clocks (44 and 50 wide, 10 apart).
    const struct {
        const char* name;
        double from, to; // fractions of the bar; a tap when equal
        double seconds;
    } drags[] = {
        {"to the far left", 0.5, -0.4, 0},
        {"past the right end", 0.5, 1.5, 180},
        {"a tap at a quarter", 0.25, 0.25, 45},
    };
    for (const auto& d : drags) {
        const QRectF area = scrubberBar(driver->root());
        const QPointF from(area.left() + area.width() * d.from, area.center().y());
        const QPointF to(area.left() + area.width() * d.to, area.center().y());
        if (d.from == d.to)
            driver->tap(from);
        else
            driver->drag(from, to);
        EXPECT_NEAR(center().track.untracked()->elapsed, d.seconds, 1) << d.name;
    }
}

// Screen readers step the position 15 s at a time, and so do the arrow keys once Tab reaches it.
TEST_F(MusicViewsTest, theScrubberIsAPositionThatStepsFifteenSeconds)
{
    const auto track = [&](double elapsed, double duration) {
        center().received(line(
            QStringLiteral(R"({"type":"track","title":"Harbour Lights","duration":%1,"elapsed":%2,"playing":false})")
                .arg(duration)
                .arg(elapsed)));
        driver->wait(0);
    };
    report();
    showTab();
    QAccessibleInterface* scrubber = slider(QAccessible::queryAccessibleInterface(view.get()));
    ASSERT_NE(scrubber, nullptr);
    EXPECT_EQ(scrubber->text(QAccessible::Name), QStringLiteral("Position 0:20 of 3:00"));
    EXPECT_EQ(scrubber->text(QAccessible::Value), QStringLiteral("0:20 of 3:00"));
    ASSERT_NE(scrubber->valueInterface(), nullptr);
    EXPECT_EQ(scrubber->valueInterface()->currentValue().toDouble(), 20);
    EXPECT_EQ(scrubber->valueInterface()->maximumValue().toDouble(), 180);
    EXPECT_EQ(scrubber->valueInterface()->minimumStepSize().toDouble(), 15);

    const struct {
        double from;
        QString action;
        double to;
    } steps[] = {
        {20, QAccessibleActionInterface::increaseAction(), 35},
        {170, QAccessibleActionInterface::increaseAction(), 180},
        {100, QAccessibleActionInterface::decreaseAction(), 85},
        {10, QAccessibleActionInterface::decreaseAction(), 0},
    };
    for (const auto& step : steps) {
        track(step.from, 180);
        scrubber->actionInterface()->doAction(step.action);
        EXPECT_DOUBLE_EQ(center().track.untracked()->elapsed, step.to) << step.from;
        driver->wait(0);
        EXPECT_EQ(scrubber->text(QAccessible::Value), QStringLiteral("%1 of 3:00").arg(ostrel::playbackClock(step.to)));
    }

    view->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return view->isActiveWindow(); }, 3000));
    view->setFocus(Qt::OtherFocusReason);
    for (int tabs = 0; tabs < 6 && !scrubber->state().focused; ++tabs)
        driver->pressKey(Qt::Key_Tab);
    ASSERT_TRUE(scrubber->state().focused);
    track(60, 180);
    driver->pressKey(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(center().track.untracked()->elapsed, 75);
    driver->pressKey(Qt::Key_Left);
    driver->pressKey(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(center().track.untracked()->elapsed, 45);

    track(5, 0);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(view.get());
    EXPECT_EQ(slider(root), nullptr) << "a live stream cannot be stepped";
    QAccessibleInterface* live = named(root, QStringLiteral("Position 0:05, live"));
    ASSERT_NE(live, nullptr) << "a live stream still says where it is";
    EXPECT_EQ(live->valueInterface(), nullptr);
}

TEST_F(MusicViewsTest, aGivenUpHelperLeavesTheTrackStaleWithControlsThatDoNothing)
{
    report(QString(), true);
    showTab();
    EXPECT_FALSE(find(QStringLiteral("Music controls aren't available on this computer")));
    center().stale = true;
    driver->wait(0);
    EXPECT_TRUE(find(QStringLiteral("Music controls aren't available on this computer")))
        << "the dimmed controls say why";
    driver->tap(*find(QStringLiteral("Pause")));
    driver->tap(*find(QStringLiteral("Next")));
    EXPECT_TRUE(center().track.untracked()->isPlaying);
    EXPECT_DOUBLE_EQ(center().track.untracked()->elapsed, 20);
}

TEST_F(MusicViewsTest, thePeekHasSmallControlsAndTheEqualiserFollowsPlayback)
{
    report(QString(), true);
    show([this] { return viewkit::View(ostrel::NowPlayingPeek {center()}); }, QSize(420, 60));
    EXPECT_NE(find(QStringLiteral("Harbour Lights")), nullptr);
    EXPECT_NE(find(QStringLiteral("Mira Vale")), nullptr);
    EXPECT_EQ(find(QStringLiteral("Previous")), nullptr);
    ASSERT_NE(find(QStringLiteral("Pause")), nullptr);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("Pause"))->frame().width(), 28);
    EXPECT_NE(find(QStringLiteral("Music playing")), nullptr);
    driver->tap(*find(QStringLiteral("Pause")));
    EXPECT_NE(find(QStringLiteral("Music paused")), nullptr);

    for (double t : {0.0, 0.37, 12.5, 1e6})
        for (int i = 0; i < 4; ++i) {
            const double h = ostrel::Equalizer::barHeight(i, t);
            EXPECT_TRUE(h >= 3 && h <= 12) << i << " at " << t;
        }
    // Still bars while the desktop asks for less motion, even while playing: each bar, measured in
    // the drawing at four pixels a point down the middle of its column, is the resting height.
    constexpr double scale = 4;
    const viewkit::Rendering still = viewkit::render(
        viewkit::View(ostrel::Equalizer {true, ostrel::Tint::music}).transformEnvironment([](viewkit::Environment& e) {
            e.reduceMotion = true;
        }),
        viewkit::RenderOptions {QSizeF(40, 20), scale});
    QRectF bars;
    still.root().visit([&](const Element& e) {
        if (e.node().kind() == QStringLiteral("Canvas"))
            bars = e.frame();
    });
    ASSERT_FALSE(bars.isEmpty());
    const double left = bars.left();
    for (int i = 0; i < 4; ++i) {
        const int column = int((left + i * 4.5 + 1.25) * scale);
        int painted = 0;
        for (int row = 0; row < still.image.height(); ++row)
            painted += qAlpha(still.image.pixel(column, row)) > 127;
        EXPECT_NEAR(painted / scale, ostrel::Equalizer::restingHeight, 0.5) << "bar " << i;
    }
}

TEST_F(MusicViewsTest, musicIsLiveAndANewSongPeeksOnlyWhenTheSettingsAndTheMomentAllow)
{
    platform.nowPlayingWatcher.setAnyPlayer(true);
    model->start();
    work(60);
    shownPeeks();
    notchTakesPeeks = false;
    EXPECT_FALSE(model->musicLive());
    const auto song = [&](const QString& title) {
        center().received(line(QStringLiteral(R"({"type":"track","title":"%1","playing":true})").arg(title)));
    };
    song(QStringLiteral("First"));
    EXPECT_TRUE(model->musicLive());
    EXPECT_TRUE(model->hasLiveActivity());
    EXPECT_EQ(shownPeeks(), QList<ostrel::Peek>({ostrel::Peek {ostrel::Peek::NowPlaying {}}}));
    model->peek = std::nullopt;

    const struct {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> undo;
        bool live;
    } blockers[] = {
        {"live notch off", [&] { model->updateSettings([](auto& s) { s.liveNotch = false; }); },
            [&] { model->updateSettings([](auto& s) { s.liveNotch = true; }); }, false},
        {"peeks off", [&] { model->updateSettings([](auto& s) { s.showPeeks = false; }); },
            [&] { model->updateSettings([](auto& s) { s.showPeeks = true; }); }, true},
        {"full screen", [&] { model->isFullscreen = true; }, [&] { model->isFullscreen = false; }, true},
        {"panel open", [&] { model->setPanelOpen(true); }, [&] { model->setPanelOpen(false); }, true},
        {"another peek showing", [&] { model->peek = ostrel::Peek {ostrel::Peek::DailyRecap {}}; },
            [&] { model->peek = std::nullopt; }, true},
    };
    int n = 0;
    for (const auto& b : blockers) {
        shownPeeks();
        b.setUp();
        song(QStringLiteral("Song %1").arg(++n));
        EXPECT_EQ(model->musicLive(), b.live) << b.name;
        const QList<ostrel::Peek> peeks = shownPeeks();
        EXPECT_FALSE(peeks.contains(ostrel::Peek {ostrel::Peek::NowPlaying {}})) << b.name;
        b.undo();
    }

    // Turning music off stops the centre and clears the track.
    model->updateSettings([](auto& s) { s.musicInNotch = false; });
    EXPECT_FALSE(center().running);
    EXPECT_FALSE(center().track.untracked());
    EXPECT_FALSE(model->musicLive());
}

// The music tab (with artwork, without a track, unavailable) and the peek, in both themes.
TEST_F(MusicViewsTest, Gallery)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    const auto shoot = [&](const QString& name, viewkit::View content, QSizeF size) {
        for (const auto scheme : {viewkit::ColorScheme::light, viewkit::ColorScheme::dark}) {
            const QString theme
                = scheme == viewkit::ColorScheme::light ? QStringLiteral("light") : QStringLiteral("dark");
            const viewkit::Rendering shot
                = viewkit::render(content.padding(10).background(viewkit::ColorView(ostrel::Palette::notchInverse)),
                    viewkit::RenderOptions {size, 2, scheme});
            ASSERT_FALSE(shot.image.isNull());
            EXPECT_TRUE(shot.image.save(folder + u'/' + name + u'-' + theme + QStringLiteral(".png")));
        }
    };
    shoot(QStringLiteral("music-tab-nothing"), ostrel::MusicTab {*model}, QSizeF(640, 280));
    center().unavailable = true;
    model->updateSettings([](auto& s) { s.musicInNotch = false; });
    shoot(QStringLiteral("music-tab-unavailable"), ostrel::MusicTab {*model}, QSizeF(640, 280));
    model->updateSettings([](auto& s) { s.musicInNotch = true; });
    center().received(line(QStringLiteral(
        R"({"type":"track","title":"Harbour Lights at the End of a Long Summer",)"
        R"("artist":"Mira Vale","album":"Tides","duration":214,"elapsed":83,"playing":true,"artwork":"%1"})")
                               .arg(QString::fromLatin1(cover().toBase64()))));
    ASSERT_TRUE(center().artworkColor.untracked());
    shoot(QStringLiteral("music-tab-playing"), ostrel::MusicTab {*model}, QSizeF(640, 280));
    shoot(QStringLiteral("music-peek"), ostrel::NowPlayingPeek {center()}, QSizeF(440, 64));
    center().stale = true;
    shoot(QStringLiteral("music-tab-stale"), ostrel::MusicTab {*model}, QSizeF(640, 280));
}
