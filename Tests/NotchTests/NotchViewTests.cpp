// The notch as drawn: the closed notch plain, with wings and with a chin, rendered from the real
// root view for people to look at (build/gallery), and the few rules of its drawing and redrawing.
#include "NotchGallery.h"
#include "Ostrel/Features/Notch/NotchSurface.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/RepaintRects.h"

#include <QPainter>

using namespace ostrel;
using namespace viewkit;
using notchtest::NotchGallery;
using notchtest::NotchTest;

TEST_F(NotchGallery, ThePlainClosedNotchIsJustTheNotchHeightAndDrawsNothingInside)
{
    const Rendering rendering = draw(true);
    const QSizeF size = notch().state().shapeSize(model->hasLiveActivity());
    EXPECT_EQ(size, QSizeF(190, 30));
    EXPECT_EQ(rendering.root().findKind(QStringLiteral("text")), nullptr);
    // The shape is black at its centre and the desktop shows beside it.
    const QImage& image = rendering.image;
    EXPECT_LT(image.pixelColor(480, 30).lightness(), 40);
    EXPECT_GT(image.pixelColor(100, 30).lightness(), 150);
    saveBoth(QStringLiteral("closed"));
}

TEST_F(NotchGallery, AWingedCountdownShowsItsRingLeftAndTheMinutesRight)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    model->timer = CountdownTimer(QStringLiteral("Focus"), now.addSecs(-60), now.addSecs(250));
    steps.advance(0);
    EXPECT_EQ(notch().state().islandWing.untracked(), 40);
    const Rendering rendering = draw(false);
    EXPECT_NE(rendering.root().findText(QStringLiteral("5m")), nullptr) << "4 min 10 s left reads 5m";
    EXPECT_NE(rendering.root().findAccessibilityLabel(QStringLiteral("Focus, 5 minutes left")), nullptr);
    saveBoth(QStringLiteral("wings-countdown"));
}

TEST_F(NotchGallery, PlayingMusicShowsItsArtworkLeftAndTheEqualiserRight)
{
    model->nowPlaying().received(QByteArrayLiteral(R"({"type":"track","title":"Night Drive","playing":true})"
                                                   "\n"));
    steps.advance(0);
    ASSERT_TRUE(model->hasLiveActivity());
    const Rendering rendering = draw(false);
    EXPECT_NE(rendering.root().findAccessibilityLabel(QStringLiteral("Music playing")), nullptr);
    EXPECT_NE(rendering.root().findSymbol(QStringLiteral("music.note")), nullptr) << "the artwork's stand-in";
    saveBoth(QStringLiteral("wings-music"));

    // Paused, or with music kept out of the notch, nothing is live.
    model->nowPlaying().received(QByteArrayLiteral(R"({"type":"track","title":"Night Drive","playing":false})"
                                                   "\n"));
    EXPECT_FALSE(model->hasLiveActivity());
    model->nowPlaying().received(QByteArrayLiteral(R"({"type":"track","title":"Night Drive","playing":true})"
                                                   "\n"));
    model->updateSettings([](AppSettings& settings) { settings.liveNotch = false; });
    EXPECT_FALSE(model->hasLiveActivity());
}

TEST_F(NotchTest, WhileMusicPlaysEachEqualiserFrameRepaintsOnlyTheBars)
{
    model->nowPlaying().received(QByteArrayLiteral(R"({"type":"track","title":"Night Drive","playing":true})"
                                                   "\n"));
    steps.advance(0);
    ASSERT_TRUE(model->hasLiveActivity());
    // The root view in a host of its own, which only this test lays out.
    ViewHost host {[this] { return View(NotchRootView {*model, notch().state(), notch()}); }};
    auto clock = std::make_shared<ManualFrameClock>();
    host.setFrameClock(clock);
    const QSizeF size(480, 90);
    // The shape springs to its wings first.
    for (int frame = 0; frame < 120; ++frame) {
        clock->advance(1.0 / 60);
        host.layout(size);
        host.takeDirtyArea();
    }
    const Element* artwork = host.root()->findSymbol(QStringLiteral("music.note"));
    ASSERT_NE(artwork, nullptr);
    const int layouts = host.layouts();
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        clock->advance(1.0 / 30);
        host.layout(size);
        const QRectF dirty = host.takeDirtyArea();
        const Element* bars = host.root()->findKind(QStringLiteral("Canvas"));
        ASSERT_NE(bars, nullptr);
        EXPECT_FALSE(dirty.isEmpty()) << "the bars moved";
        // Past the bars only by the margin kept for their antialiased edges, in whole pixels.
        const QRectF around = bars->frame().adjusted(-2, -2, 2, 2).toAlignedRect();
        EXPECT_TRUE(around.contains(dirty)) << "nothing but the bars is drawn again";
        EXPECT_EQ(host.root()->findSymbol(QStringLiteral("music.note")), artwork) << "the rest of the tree stays";
        EXPECT_EQ(host.layouts(), layouts) << "nothing is laid out again";
    }
}

namespace {

// Qt's raster painter hands a fill of this many device rows or more to its thread pool.
constexpr int pooledRows = 96;

// Clears `area` of `image` and draws the host's tree into it, as the hosting window repaints.
void paintArea(ViewHost& host, QImage& image, const QRegion& area)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : area)
        painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    host.paint(painter, area);
}

// The open panel's home tab in a window of its own, in a dark and a light theme at either pixel
// ratio. Each change a test makes is drawn as the window draws it: the dirty region alone into
// the last frame, which must then look exactly like a whole frame; the region must be strips
// short enough for the painter to fill on this thread, clear of the cards' titles.
class OpenPanelRedraw : public NotchTest {
protected:
    using Redraw = std::function<QRegion()>;

    // Runs `test` in each window of `tab`; it calls the redraw it is given after each change it
    // makes. Where `cards` are named, what is drawn again are strips clear of their titles.
    void inEachWindow(NotchTab tab, const QStringList& cards, const std::function<void(const Redraw&, ViewHost&)>& test)
    {
        const QSizeF size(900, 420);
        notch().open(tab);
        // The tests set the memory figures themselves, which the sampling the opening starts would
        // replace while the day is read below.
        model->stopMemorySampling();
        // The opening reads the day on a worker; a read asked here is newer, so once it is in the
        // opening's never replaces it.
        ASSERT_TRUE(waitFor(model->loadTimeline()));
        for (const double ratio : {1.0, 2.0}) {
            for (const char* theme : {"graphite", "cream"}) {
                SCOPED_TRACE(QStringLiteral("%1 at %2×").arg(QLatin1String(theme)).arg(ratio).toStdString());
                platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), QString::fromLatin1(theme));
                StoredUserDefaults defaults(platform.userDefaults);
                ViewHost host {[this, &defaults] {
                    return View(NotchRootView {*model, notch().state(), notch()})
                        .environment<StoredDefaultsKey>(&defaults);
                }};
                auto clock = std::make_shared<ManualFrameClock>();
                host.setFrameClock(clock);
                for (int frame = 0; frame < 120; ++frame) {
                    clock->advance(1.0 / 60);
                    host.layout(size);
                }
                host.takeDirtyRegion();
                const QRect window(QPoint(0, 0), size.toSize());
                QImage shown(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                shown.setDevicePixelRatio(ratio);
                paintArea(host, shown, window);
                const Redraw redraw = [&]() -> QRegion {
                    host.updateNow();
                    host.layout(size);
                    const QRegion dirty = host.takeDirtyRegion();
                    for (const QString& title : cards) {
                        const Element* card = host.root()->findText(title);
                        EXPECT_NE(card, nullptr) << title.toStdString();
                        EXPECT_FALSE(card && dirty.intersects(card->frame().toAlignedRect()))
                            << "the card under the lines is not drawn again: " << title.toStdString();
                    }
                    for (const QRect& pass : cards.isEmpty() ? std::vector<QRect>() : repaintRects(dirty))
                        EXPECT_LT(pass.height() * ratio, pooledRows) << "a strip, not the card";
                    paintArea(host, shown, dirty);
                    QImage whole(shown.size(), QImage::Format_ARGB32_Premultiplied);
                    whole.setDevicePixelRatio(ratio);
                    paintArea(host, whole, window);
                    EXPECT_EQ(shown, whole);
                    return dirty;
                };
                test(redraw, host);
            }
        }
    }
};

// The home tab's cards.
const QStringList homeCards {QStringLiteral("Worked"), QStringLiteral("Breaks"), QStringLiteral("Top apps"),
    QStringLiteral("Memory"), QStringLiteral("Screenshots"), QStringLiteral("Clipboard")};

// Every text the panel shows and every value it tells (a meter's percent), in layout order.
QStringList shownFigures(const ViewHost& host)
{
    QStringList figures;
    for (const Element* element : host.root()->findAll([](const Element& e) {
             return e.node().kind() == QLatin1String("Text") || !e.info->accessibilityValue.isEmpty();
         }))
        figures.append(
            element->node().kind() == QLatin1String("Text") ? element->info.text : element->info->accessibilityValue);
    return figures;
}

} // namespace

// The open panel's memory figures change on most rounds of the sampler. A round draws again only
// the lines of the memory tile whose figures changed.
TEST_F(OpenPanelRedraw, ANewMemoryFigureRepaintsOnlyItsLines)
{
    constexpr quint64 gigabyte = 1ull << 30;
    const auto sample = [this](quint64 used, quint64 largest) {
        model->systemMemory = SystemMemory {used, 16 * gigabyte};
        model->memory = std::vector<AppMemory> {{std::nullopt, QStringLiteral("Chromium"), largest, 5}};
    };
    struct Round {
        const char* change;
        quint64 used;
        quint64 largest;
        bool redraws;
    };
    const Round rounds[] {
        {"the figure and its dots", gigabyte * 11 / 2, gigabyte, true},
        {"bytes that show the same", gigabyte * 11 / 2 + 1024, gigabyte, false},
        {"the largest application's size", gigabyte * 11 / 2 + 1024, gigabyte * 3 / 2, true},
        {"the figure alone", gigabyte * 23 / 4, gigabyte * 3 / 2, true},
    };
    sample(4 * gigabyte, gigabyte);
    inEachWindow(NotchTab::rewind, homeCards, [&](const Redraw& redraw, ViewHost&) {
        for (const Round& round : rounds) {
            SCOPED_TRACE(round.change);
            sample(round.used, round.largest);
            EXPECT_EQ(!redraw().isEmpty(), round.redraws);
        }
    });
}

// While the user works in one application the model's ten-second tick moves the time worked,
// the time since the last break and the application's time, each shown in whole minutes, and the
// dots of the way to a break. A tick that changes no figure the panel shows draws nothing; one that does draws only
// those lines, on the home tab, and on the Today tab nothing outside its figures while the user has stepped away (the
// day's strip keeps the last input then).
TEST_F(OpenPanelRedraw, AModelTickRepaintsOnlyTheFiguresItChanged)
{
    struct Tab {
        NotchTab tab;
        QStringList cards;
        bool working;
    };
    for (const Tab& tab : {Tab {NotchTab::rewind, homeCards, true}, Tab {NotchTab::today, {}, false}}) {
        SCOPED_TRACE(toString(tab.tab).toStdString());
        bringToFront(editor);
        work(90);
        inEachWindow(tab.tab, tab.cards, [this, &tab](const Redraw& redraw, ViewHost& host) {
            int quiet = 0;
            int changing = 0;
            // A minute of ticks.
            for (int tick = 0; tick < 6; ++tick) {
                SCOPED_TRACE(tick);
                const QStringList before = shownFigures(host);
                if (tab.working)
                    work(10);
                else
                    leave(10);
                const bool drawn = !redraw().isEmpty();
                const bool changed = shownFigures(host) != before;
                EXPECT_EQ(drawn, changed);
                ++(changed ? changing : quiet);
            }
            EXPECT_GT(quiet, 0) << "most ticks change nothing shown";
            EXPECT_GT(changing, 0) << "the minute turned";
        });
    }
}

TEST_F(NotchGallery, ABreakInAChinShowsTheCupAndTheBreakText)
{
    platform.screens.list
        = {platform::Screen {QStringLiteral("Small"), QRect(0, 0, 240, 200), QRect(0, 30, 240, 170), true}};
    model->nudgePending = true;
    steps.advance(0);
    ASSERT_TRUE(notch().state().islandChin.untracked());
    const Rendering rendering = draw(true);
    EXPECT_NE(rendering.root().findText(QStringLiteral("Time for a break")), nullptr);
    EXPECT_NE(rendering.root().findAccessibilityLabel(QStringLiteral("Break suggested")), nullptr);
    saveBoth(QStringLiteral("chin-break"));
}

TEST(NotchShape, PeeksBelowTheNotchLineGetRoundedCornersOf20AndTheOpenPanel26)
{
    NotchState state;
    state.notchSize = QSizeF(190, 30);
    EXPECT_EQ(state.bottomRadius(QSizeF(190, 30)), 10);
    EXPECT_EQ(state.bottomRadius(QSizeF(190, 31)), 10) << "1 point below is not expanded";
    EXPECT_EQ(state.bottomRadius(QSizeF(230, 54)), 20) << "the chin";
    state.mode = NotchMode::open();
    EXPECT_EQ(state.bottomRadius(QSizeF(780, 348)), 26);
    state.mode = NotchMode::voice();
    EXPECT_EQ(state.shapeSize(false), QSizeF(640, 92));
    EXPECT_EQ(state.bottomRadius(QSizeF(640, 92)), 28);
    state.mode = NotchMode::peek(Peek {Peek::DailyRecap {}});
    EXPECT_EQ(state.shapeSize(false), QSizeF(600, 266));
}

TEST(NotchShape, ThePopComesInOnADelayedSpringFromHiddenSmallBlurredAndHigherAndGoesWithAQuickFade)
{
    const TransitionEffect rest = notchPopEffect(1);
    EXPECT_EQ(rest.data(), TransitionEffect {}.data());
    const TransitionEffect hidden = notchPopEffect(0);
    EXPECT_EQ(hidden.data(), (std::vector<double> {0, 0.94, 0, -8, 0, 0, 8}));
    const Transition pop = notchPop();
    EXPECT_EQ(pop.insertion.data(), hidden.data());
    EXPECT_EQ(pop.insertionAnimation, Animation::spring(0.42, 0.78).delay(0.05));
    EXPECT_EQ(pop.removal.data(), Transition::opacity().removal.data()) << "it only fades out";
    EXPECT_EQ(pop.removalAnimation, Animation::easeOut(0.12));
}

// The glass is shown from a picture kept between frames; every part of it a shape shows is what
// the glass's views draw behind the shape at its size and place (the grain is tiled from the
// window's corner; places are whole points, where the painter tiles without rounding), whichever tint, notch, size,
// place and pixel ratio came before it: one case after another keeps all but one of them.
TEST(NotchSurfaceDrawing, TheKeptGlassDrawsWhatTheGlassViewsDrawAtEachSizeAndPlace)
{
    struct Case {
        AppTheme theme;
        double notchHeight;
        QSizeF size;
        double x;
        double ratio;
    };
    const Case cases[] = {
        {AppTheme::graphite, 30, QSizeF(780, 348), 0, 1},
        {AppTheme::midnight, 30, QSizeF(780, 348), 0, 1},
        {AppTheme::midnight, 30, QSizeF(780, 348), 37, 1},
        {AppTheme::midnight, 30, QSizeF(190, 30), 37, 1},
        {AppTheme::midnight, 24, QSizeF(190, 30), 37, 1},
        {AppTheme::midnight, 24, QSizeF(190, 30), 37, 2},
        {AppTheme::slate, 24, QSizeF(190, 30), 37, 2},
        {AppTheme::slate, 24, QSizeF(190, 30), 245, 2},
        {AppTheme::cream, 24, QSizeF(200, 24), 245, 2},
        {AppTheme::cream, 24, QSizeF(900, 420), 245, 2},
        {AppTheme::graphite, 24, QSizeF(317, 43), 3, 1},
        {AppTheme::graphite, 24, QSizeF(780, 342), 38, 1.5},
        {AppTheme::graphite, 24, QSizeF(780, 342), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << toString(c.theme).toStdString() << " notch " << c.notchHeight << " " << c.size.width() << "x"
            << c.size.height() << " at " << c.x << " by " << c.ratio);
        const auto placed = [&](View surface) {
            return surface.frame(c.size.width(), c.size.height())
                .padding(EdgeInsets {.leading = c.x})
                .frame(c.x + c.size.width(), c.size.height(), Alignment::topLeading);
        };
        const RenderOptions options {QSizeF(c.x + c.size.width(), c.size.height()), c.ratio};
        const QImage kept = render(placed(NotchSurface {c.theme, c.notchHeight, false}), options).image;
        const View behind = ColorView(Color::clear()).background(NotchSurface::glass(c.theme, c.notchHeight));
        EXPECT_EQ(kept, render(placed(behind), options).image);
    }
}
