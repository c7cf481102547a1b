// ViewKit's frame costs: an open notch panel (about 500 nodes in a 640 × 260 area) showing
// new figures, a hover change in a 200-row list, a long text moved frame by frame, the mascot's
// shadowed figure, each evaluated, laid out and painted at a pixel ratio of 2.
#include "Observation/Observable.h"
#include "ViewKit/Image.h"
#include "ViewKit/Layout.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"
#include "ViewKit/TimelineView.h"
#include "ViewKit/Transaction.h"
#include "ViewKit/ViewHost.h"

#include "DrawFrame.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <malloc.h>

using namespace viewkit;
using bench::drawFrame;

namespace {

const Color ink = Color::dynamic(QColor(0x1C, 0x1B, 0x20), QColor(0xF4, 0xF2, 0xEF));
const Color tint = Color::rgb(0x3E8EF7);

View dotStrip(int columns, int rows, int seed)
{
    ViewList columnViews;
    for (int c = 0; c < columns; ++c) {
        ViewList cells;
        for (int r = 0; r < rows; ++r) {
            const double strength = ((c * 7 + r * 3 + seed) % 10) / 10.0;
            cells.push_back(RoundedRectangle(2, Continuous)
                                .fill(strength > 0.1 ? tint.opacity(0.35 + 0.65 * strength) : ink.opacity(0.1))
                                .frame(8, 8));
        }
        columnViews.push_back(VStack(3, std::move(cells)));
    }
    return HStack(3, std::move(columnViews));
}

View panel(int seed)
{
    ViewList tabs;
    for (const char* symbol : {"clock.arrow.circlepath", "square.grid.3x3.fill", "music.note", "app.badge",
             "memorychip", "text.viewfinder", "bell", "tray.full", "doc.on.clipboard"}) {
        tabs.push_back(Image::system(symbol)
                           .font(Font::system(12, Font::Weight::medium))
                           .frame(28, 24)
                           .background(RoundedRectangle(5, Continuous).fill(tint.opacity(0.2))));
    }
    ViewList rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(HStack(7,
            {Image::system("safari").font(Font::system(11)).frame(14, 14),
                Text(QStringLiteral("Application %1").arg(i)).font(Font::system(12)).lineLimit(1), Spacer(4),
                Text(QStringLiteral("%1m").arg(seed % 60 + i)).font(Font::system(12).monospacedDigit())}));
    }
    ViewList stats;
    for (const char* title : {"Worked", "Breaks", "Longest"}) {
        stats.push_back(VStack(4, HorizontalAlignment::leading,
            {Text(title).font(Font::system(11, Font::Weight::semibold)),
                Text(QStringLiteral("%1h %2m").arg(seed % 9).arg(seed % 60))
                    .font(Font::system(24))
                    .minimumScaleFactor(0.6)
                    .lineLimit(1),
                Text("best stretch").font(Font::system(10.5)).foregroundColor(ink.opacity(0.62))})
                            .padding(10)
                            .frame(104, std::nullopt)
                            .background(RoundedRectangle(14, Continuous).fill(Color::white().opacity(0.35))));
    }
    return VStack(0,
        {HStack(2, {HStack(2, std::move(tabs)), Spacer()}).frame(std::nullopt, 32).padding(Edge::horizontal, 18),
            VStack(10, HorizontalAlignment::leading,
                {HStack(10, VerticalAlignment::top,
                     {VStack(8, HorizontalAlignment::leading,
                          {Text("Today").font(Font::system(13, Font::Weight::semibold)),
                              Text(QStringLiteral("%1h %2m").arg(seed % 5).arg(seed % 60))
                                  .font(Font::system(28, Font::Weight::semibold, Font::Design::rounded)),
                              Text("since your last break").font(Font::system(12))})
                             .frame(158, std::nullopt, Alignment::leading),
                         HStack(8, std::move(stats)),
                         VStack(4, HorizontalAlignment::leading, std::move(rows))
                             .padding(10)
                             .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::topLeading})}),
                    dotStrip(24, 7, seed)})
                .padding(12)
                .background(RoundedRectangle(18, Continuous).fill(tint.opacity(0.22)))
                .overlay(RoundedRectangle(18, Continuous).strokeBorder(Color::white().opacity(0.18), 1))
                .colorScheme(ColorScheme::light)
                .padding(Edge::horizontal, 16),
            Spacer(0), Capsule(Continuous).fill(Color::white().opacity(0.18)).frame(44, 4).padding(Edge::vertical, 6)})
        .frame(640, 260)
        .background(UnevenRoundedRectangle(0, 26, 26, 0, Continuous).fill(Color::rgb(0x1F1F22)))
        .colorScheme(ColorScheme::dark);
}

int countNodes(const Element& e)
{
    int n = 1;
    for (const auto& child : e.children()) {
        n += countNodes(*child);
    }
    return n;
}

// The heap a laid-out panel holds per element (elements, their data, state), once the text
// layouts it shares with other trees are cached.
double heapBytesPerElement(const QSizeF& size)
{
    const auto laidOut = [&] {
        auto host = std::make_unique<ViewHost>([] { return panel(1); });
        host->layout(size);
        return host;
    };
    laidOut(); // caches the text layouts
    const double before = double(mallinfo2().uordblks);
    const auto host = laidOut();
    return (double(mallinfo2().uordblks) - before) / countNodes(*host->root());
}

void BM_NotchPanelFrame(benchmark::State& s)
{
    Observable<int> seed {0};
    ViewHost host([&] { return panel(seed()); });
    const RenderOptions options {QSizeF(640, 260), 2};
    host.render(options);
    s.counters["nodes"] = countNodes(*host.root());
    s.counters["elementSize"] = double(sizeof(Element));
    s.counters["heapPerElement"] = heapBytesPerElement(options.size);
    for (auto _ : s) {
        seed = seed.untracked() + 1; // every frame shows new figures
        host.updateNow();
        benchmark::DoNotOptimize(host.render(options));
    }
}
BENCHMARK(BM_NotchPanelFrame)->Unit(benchmark::kMillisecond);

// One frame of the same panel sliding under a spring: every element's frame is animated,
// so this is the animator's worst case (interpolate, then paint).
void BM_NotchPanelAnimatedFrame(benchmark::State& s)
{
    Observable<bool> down {false};
    ViewHost host([&] { return panel(7).offset(0, down() ? 40 : 0); });
    auto clock = std::make_shared<ManualFrameClock>();
    host.setFrameClock(clock);
    const RenderOptions options {QSizeF(640, 300), 2};
    host.render(options);
    for (auto _ : s) {
        if (!host.isAnimating()) {
            withAnimation(Animation::spring(0.45, 0.7), [&] { down = !down.untracked(); });
            host.updateNow();
        }
        clock->advance(1.0 / 60);
        benchmark::DoNotOptimize(host.render(options));
    }
}
BENCHMARK(BM_NotchPanelAnimatedFrame)->Unit(benchmark::kMillisecond);

// Tiny dots drawn at a new sub-pixel offset each frame, as a breathing mascot draws its eyes' lights:
// every frame misses the fill cache. What the frames leave held on the heap must stay within the
// cache's budget however long this goes on.
void BM_DriftingDotsHeapHeld(benchmark::State& s)
{
    Observable<double> shift {0};
    ViewHost host([&] {
        ViewList dots;
        for (int i = 0; i < 40; ++i)
            dots.push_back(Circle().fill(tint.opacity(0.3 + i / 60.0)).frame(3, 3));
        return HStack(2, std::move(dots)).offset(shift(), shift() / 3);
    });
    const RenderOptions options {QSizeF(240, 20), 1};
    const double heapBefore = double(mallinfo2().uordblks);
    for (auto _ : s) {
        shift = shift.untracked() + 0.013;
        host.updateNow();
        benchmark::DoNotOptimize(host.render(options));
    }
    s.counters["heapHeldMB"] = (double(mallinfo2().uordblks) - heapBefore) / (1 << 20);
}
BENCHMARK(BM_DriftingDotsHeapHeld)->Unit(benchmark::kMillisecond)->Iterations(2000);

// A list row as the clipboard and notification tabs draw them: its own hover state.
struct ListRow {
    int index;
    View body() const
    {
        const auto hovered = state(false);
        return HStack(8,
            {Image::system("doc.on.clipboard").font(Font::system(12)).frame(16, 16),
                VStack(2, HorizontalAlignment::leading,
                    {Text(QStringLiteral("Copied item %1 with a longer preview text").arg(index))
                            .font(Font::system(12))
                            .lineLimit(1),
                        Text(QStringLiteral("%1 minutes ago").arg(index % 60))
                            .font(Font::system(10.5))
                            .foregroundColor(ink.opacity(0.6))}),
                Spacer(), Text(QStringLiteral("⌘%1").arg(index % 10)).font(Font::system(11).monospacedDigit())})
            .padding(EdgeInsets {6, 10, 6, 10})
            .background(RoundedRectangle(8, Continuous).fill(hovered() ? tint.opacity(0.25) : Color::clear()))
            .onHover([hovered](bool on) { hovered = on; });
    }
};

// The pointer moves from one row of a 200-row list to the next: two rows change.
// Draws `host` into one image of `pixels` at 2x, then one frame per iteration while a manual
// clock advances by 1/`fps` s.
void runFrames(benchmark::State& s, ViewHost& host, QSize pixels, double fps)
{
    auto clock = std::make_shared<ManualFrameClock>();
    host.setFrameClock(clock);
    QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    frame.fill(Qt::transparent);
    drawFrame(host, frame);
    s.counters["nodes"] = countNodes(*host.root());
    for (auto _ : s) {
        clock->advance(1.0 / fps);
        drawFrame(host, frame);
    }
}

void BM_ListHoverChange(benchmark::State& s)
{
    ViewHost host([] {
        ViewList rows;
        for (int i = 0; i < 200; ++i) {
            rows.push_back(ListRow {i});
        }
        return VStack(0, std::move(rows)).colorScheme(ColorScheme::light);
    });
    const RenderOptions options {QSizeF(420, 0), 2};
    host.render(options);
    QImage frame((host.root()->frame().size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    frame.fill(Qt::transparent);
    drawFrame(host, frame);
    std::vector<std::function<void(bool)>> hovers;
    host.root()->visit([&](const Element& e) {
        if (e.info->interaction.hover) {
            hovers.push_back(e.info->interaction.hover);
        }
    });
    s.counters["nodes"] = countNodes(*host.root());
    std::size_t row = 0;
    for (auto _ : s) {
        hovers[row](false);
        row = (row + 1) % hovers.size();
        hovers[row](true);
        host.updateNow();
        drawFrame(host, frame);
    }
}
BENCHMARK(BM_ListHoverChange)->Unit(benchmark::kMillisecond);

// Scrolling a 10,000-row lazy list in a 420 × 600 panel, a touchpad's few points per frame.
void BM_LazyListScrollFrame(benchmark::State& s)
{
    Observable<double> offset {0};
    ViewHost host([&] {
        const Binding<double> binding([&] { return offset(); }, [&](double v) { offset = v; });
        LazyRows rows {10000, [](int i) { return QString::number(i); }, [](int i) { return View(ListRow {i}); }};
        return ScrollView(Axis::vertical, LazyVStack(0, HorizontalAlignment::leading, std::move(rows)), binding)
            .colorScheme(ColorScheme::light);
    });
    QImage frame(QSize(840, 1200), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    frame.fill(Qt::transparent);
    drawFrame(host, frame);
    s.counters["nodes"] = countNodes(*host.root());
    double position = 0;
    for (auto _ : s) {
        position = position > 200000 ? 0 : position + 7;
        offset = position;
        host.updateNow();
        drawFrame(host, frame);
    }
}
BENCHMARK(BM_LazyListScrollFrame)->Unit(benchmark::kMillisecond);

// Words set like running text, wrapped at the offered width.
struct RunningText : LayoutBase<RunningText> {
    std::vector<QPointF> arrange(double width, std::span<const LayoutSubview> subviews, double& height) const
    {
        std::vector<QPointF> origins;
        double x = 0, y = 0, line = 0;
        for (const LayoutSubview& subview : subviews) {
            const QSizeF size = subview.sizeThatFits({});
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += line + 8;
                line = 0;
            }
            origins.emplace_back(x, y);
            x += size.width() + 7;
            line = std::max(line, size.height());
        }
        height = y + line;
        return origins;
    }
    QSizeF sizeThatFits(const ProposedSize& p, std::span<const LayoutSubview> subviews) const override
    {
        double height = 0;
        arrange(p.width.value_or(600), subviews, height);
        return {p.width.value_or(600), height};
    }
    void placeSubviews(
        const QRectF& bounds, const ProposedSize&, std::span<const LayoutSubview> subviews) const override
    {
        double height = 0;
        const std::vector<QPointF> origins = arrange(bounds.width(), subviews, height);
        for (std::size_t i = 0; i < subviews.size(); ++i) {
            subviews[i].place(bounds.topLeft() + origins[i], UnitPoint::topLeading, {});
        }
    }
};

// A 5,000-word text moved up a little every frame by a timeline, as a teleprompter scrolls it:
// the words are built and laid out once and then only move.
void BM_MovingTextFrame(benchmark::State& s)
{
    ViewList words;
    for (int i = 0; i < 5000; ++i) {
        words.push_back(Text(QStringLiteral("reading%1").arg(i % 97))
                            .font(Font::system(26, Font::Weight::semibold, Font::Design::rounded))
                            .onTapGesture([] {})
                            .id(QString::number(i)));
    }
    const View text = RunningText()(std::move(words));
    ViewHost host([text] {
        return TimelineView(TimelineSchedule::animation(1.0 / 60),
            [text](const TimelineContext& context) {
                return text.frame(668, std::nullopt, Alignment::topLeading).offset(0, -26 * context.time);
            })
            .frame(668, 200, Alignment::topLeading)
            .clipped()
            .mask(Rectangle().fill(LinearGradient {Gradient {{{Color::black().opacity(0.35), 0}, {Color::black(), 0.32},
                {Color::black(), 0.8}, {Color::black().opacity(0.1), 1.0}}}}))
            .colorScheme(ColorScheme::dark);
    });
    runFrames(s, host, QSize(1440, 524), 60);
}
BENCHMARK(BM_MovingTextFrame)->Unit(benchmark::kMillisecond);

// The mascot's frame, as its timeline builds it 30 times a second: a creature of layered
// shapes casting a soft shadow, breathing (a slight squash) and bobbing, and two hands casting
// their own, one of them waving; drawn at a pixel ratio of 2.
View creature(double t)
{
    const double squash = 1 + 0.012 * std::sin(2.2 * t);
    const View face
        = ZStack({Ellipse().fill(LinearGradient {Gradient::colors({Color::rgb(0xFFD27A), Color::rgb(0xF59A3B)})}),
            HStack(30, {Circle().fill(ink).frame(14, 18), Circle().fill(ink).frame(14, 18)}).offset(0, -8),
            Capsule(Continuous).fill(Color::rgb(0x5A1E26)).frame(22, 8).offset(0, 22)});
    return face.frame(134.4, 105.6)
        .shadow(Color::black().opacity(0.25), 5, 0, 3)
        .scaleEffect(squash, 2 - squash, UnitPoint::top)
        .offset(0, std::sin(2.2 * t) * 1.2);
}

View mascotHand(double angle)
{
    return ZStack(Alignment::top,
        {Capsule(Continuous).fill(LinearGradient {Gradient::colors({Color::rgb(0xFFC069), Color::rgb(0xF7892E)})}),
            Capsule(Continuous).fill(Color::white().opacity(0.35)).frame(8, 3).offset(0, 2),
            Capsule(Continuous).strokeBorder(Color::rgb(0xD9661A).opacity(0.5), 0.8)})
        .frame(16, 11)
        .shadow(Color::black().opacity(0.2), 2, 0, 1)
        .rotationEffect(angle);
}

void BM_MascotShadowFrame(benchmark::State& s)
{
    ViewHost host([] {
        return TimelineView(TimelineSchedule::animation(1.0 / 30),
            [](const TimelineContext& context) {
                const double t = context.time;
                return ZStack(Alignment::top,
                    {creature(t),
                        HStack(100, {mascotHand(0), mascotHand(1.6 + 0.5 * std::sin(11 * t))}).offset(0, 70)});
            })
            .frame(220, 180, Alignment::top)
            .colorScheme(ColorScheme::dark);
    });
    runFrames(s, host, QSize(440, 360), 30);
}
BENCHMARK(BM_MascotShadowFrame)->Unit(benchmark::kMillisecond);

} // namespace
