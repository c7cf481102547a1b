// Renders a few composite views to PNG files under the build folder for people to look at.
#include "ViewKit/Image.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/State.h"
#include "ViewKitTesting.h"

#include <QDir>
#include <cmath>

using namespace viewkit;

namespace {

const Color ink = Color::dynamic(QColor(0x1C, 0x1B, 0x20), QColor(0xF4, 0xF2, 0xEF));
const Color secondary = Color::dynamic(QColor(0x1C, 0x1B, 0x20, 158), QColor(0x9C, 0x99, 0xA2));
const Color today = Color::rgb(0x3E8EF7);

// A symbol on a soft square of its tint.
View badge(const QString& symbol, Color tint, double size = 30) {
    return Image::system(symbol)
        .font(Font::system(size * 0.45, Font::Weight::medium))
        .foregroundColor(tint)
        .frame(size, size)
        .background(RoundedRectangle(size * 0.3, Continuous).fill(tint.opacity(0.14)))
        .accessibilityHidden();
}

// A row of dots, the first `fraction` of them filled with rising strength.
struct Meter {
    double fraction;
    Color tint;
    int count = 16;
    double dot = 6;
    View body() const {
        const double clamped = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
        const int filled = int(std::ceil(clamped * count));
        ViewList dots;
        for (int i = 0; i < count; ++i) {
            const double strength = 0.35 + 0.65 * (i + 1) / std::max(filled, 1);
            dots.push_back(RoundedRectangle(dot * 0.28).fill(i < filled ? tint.opacity(strength) : ink.opacity(0.1)).frame(dot, dot));
        }
        return HStack(2.5, std::move(dots)).accessibilityValue(QStringLiteral("%1 percent").arg(int(fraction * 100)));
    }
};

// A pastel card: tinted fill, a top wash and a hairline border; light inside.
View card(View content, Color tint, double radius = 18) {
    return content.padding(12)
        .frame(FrameLimits{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .colorScheme(ColorScheme::light)
        .background(ZStack({RoundedRectangle(radius, Continuous).fill(tint.opacity(0.22)),
                            RoundedRectangle(radius, Continuous).fill(LinearGradient{
                                {{{Color::white().opacity(0.2), 0}, {Color::clear(), 0.5}}}, UnitPoint::top, UnitPoint::bottom})}))
        .overlay(RoundedRectangle(radius, Continuous).strokeBorder(Color::white().opacity(0.18), 1));
}

View header(const QString& symbol, const QString& title, const QString& subtitle, Color tint) {
    return HStack(10, {badge(symbol, tint),
                       VStack(1, HorizontalAlignment::leading,
                              {Text(title).font(Font::system(13, Font::Weight::semibold)).foregroundColor(ink).lineLimit(1),
                               Text(subtitle).font(Font::system(12)).foregroundColor(tint).lineLimit(1)})
                           .layoutPriority(0),
                       Spacer(8)});
}

View summaryCard() {
    return card(VStack(8, HorizontalAlignment::leading,
                       {header("laptopcomputer", "Today", "Started 9:41 AM", today),
                        VStack(0, HorizontalAlignment::leading,
                               {Text("1h 30m").font(Font::system(28, Font::Weight::semibold, Font::Design::rounded)).foregroundColor(ink),
                                Text("since your last break").font(Font::system(12)).foregroundColor(secondary)}),
                        Meter{0.56, today}, Spacer(0)}),
                today)
        .frame(260, 200);
}

View appList() {
    struct Row {
        QString symbol, name, time;
    };
    const std::vector<Row> rows = {{"safari", "Browser", "42m"}, {"text.cursor", "Editor", "31m"}, {"message.fill", "Chat", "8m"}};
    return VStack(4, HorizontalAlignment::leading,
                  {HStack(4, {Text("Last 1.5h").font(Font::system(13, Font::Weight::semibold)).foregroundColor(ink), Spacer(4)}),
                   Text("1h 21m active").font(Font::system(12)).foregroundColor(today),
                   ForEach(rows, [](const Row& r) { return r.name; },
                           [](const Row& r) {
                               return HStack(7, {Image::system(r.symbol).font(Font::system(11)).foregroundColor(secondary).frame(14, 14),
                                                 Text(r.name).font(Font::system(12)).foregroundColor(ink).lineLimit(1), Spacer(4),
                                                 Text(r.time).font(Font::system(12).monospacedDigit()).foregroundColor(secondary)});
                           }),
                   Text("Hover the dots below for any moment").font(Font::system(10)).foregroundColor(secondary).lineLimit(1)})
        .padding(10)
        .background(RoundedRectangle(14, Continuous).fill(Color::white().opacity(0.35)))
        .frame(220, std::nullopt)
        .padding(12)
        .background(Color::rgb(0xDCE8FB))
        .colorScheme(ColorScheme::light);
}

View notchPanel() {
    ViewList tabs;
    for (const char* symbol : {"clock.arrow.circlepath", "square.grid.3x3.fill", "music.note", "app.badge", "memorychip", "bell"}) {
        const bool selected = QString::fromLatin1(symbol) == QLatin1String("square.grid.3x3.fill");
        tabs.push_back(Image::system(symbol)
                           .font(Font::system(12, Font::Weight::medium))
                           .foregroundColor(selected ? today : secondary)
                           .frame(28, 24)
                           .background(RoundedRectangle(5, Continuous).fill(selected ? today.opacity(0.2) : Color::clear())));
    }
    return VStack(0, {HStack(2, {HStack(2, std::move(tabs)), Spacer()}).frame(std::nullopt, 32).padding(Edge::horizontal, 18),
                      HStack(10, VerticalAlignment::top, {summaryCard(), appList().clipShape(RoundedRectangle(18, Continuous))})
                          .padding(Edge::horizontal, 16),
                      Spacer(0),
                      Capsule(Continuous).fill(Color::white().opacity(0.18)).frame(44, 4).padding(Edge::vertical, 6)})
        .frame(640, 300)
        .background(UnevenRoundedRectangle(0, 26, 26, 0, Continuous).fill(Color::rgb(0x1F1F22)))
        .colorScheme(ColorScheme::dark);
}

}  // namespace

TEST(Gallery, CompositeViewsRenderToPngFiles) {
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Entry {
        const char* file;
        View view;
        QSizeF size;
    };
    const std::vector<Entry> entries = {
        {"tinted-card.png", summaryCard(), QSizeF(260, 200)},
        {"dot-meters.png",
         VStack(8, HorizontalAlignment::leading, {View(Meter{0.0, today}), View(Meter{0.01, today}), View(Meter{0.5, today}),
                                                  View(Meter{1.7, Color::rgb(0xEE7A45), 24, 7})})
             .padding(12)
             .background(Color::rgb(0xF6F3EC)),
         QSizeF(260, 0)},
        {"icon-list.png", appList(), QSizeF(244, 0)},
        {"notch-panel.png", notchPanel(), QSizeF(640, 300)},
        // A thousand rows, scrolled part-way: only the rows in view are built and drawn.
        {"lazy-list.png",
         ScrollView(Axis::vertical,
                    LazyVStack(2, HorizontalAlignment::leading,
                               LazyRows{1000, [](int i) { return QString::number(i); },
                                        [](int i) {
                                            return HStack(8, {Image::system("doc.on.clipboard").font(Font::system(12)).foregroundColor(today),
                                                              Text(QStringLiteral("Copied item %1").arg(i)).font(Font::system(12)).lineLimit(1),
                                                              Spacer(),
                                                              Text(QStringLiteral("%1 min").arg(i % 60)).font(Font::system(11)).foregroundColor(secondary)})
                                                .padding(EdgeInsets{6, 10, 6, 10})
                                                .background(RoundedRectangle(8, Continuous).fill(i % 2 ? Color::clear() : today.opacity(0.12)));
                                        }}),
                    Binding<double>::constant(310))
             .padding(8)
             .background(Color::rgb(0xF6F3EC)),
         QSizeF(280, 200)},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.file);
        const auto r = render(entry.view, RenderOptions{entry.size, 2});
        const QString path = folder + QLatin1Char('/') + QLatin1String(entry.file);
        ASSERT_TRUE(r.image.save(path)) << path.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 1000);
    }
}

TEST(Gallery, TheCardsTextsAreFoundWithTheirLightColoursInADarkTree) {
    const auto r = render(notchPanel(), RenderOptions{QSizeF(640, 300), 1, ColorScheme::dark});
    const Element* figure = r.root().findText(QStringLiteral("1h 30m"));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->foregroundColor(), QColor(0x1C, 0x1B, 0x20));
    EXPECT_EQ(figure->font().design, Font::Design::rounded);
    const auto values = r.root().findAll([](const Element& e) { return e.info.accessibilityValue == QLatin1String("56 percent"); });
    EXPECT_EQ(values.size(), 1u);
    EXPECT_NE(r.root().findText(QStringLiteral("Editor")), nullptr);
    EXPECT_NE(r.root().findSymbol(QStringLiteral("memorychip")), nullptr);
}
