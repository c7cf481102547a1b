// Renders the controls to PNGs under the build folder's "gallery" for people to look at.
#include "DesignSystemTesting.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/DotGrid.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Components/HeroCard.h"
#include "Ostrel/DesignSystem/Components/IconBadge.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/PillButtonStyle.h"
#include "Ostrel/DesignSystem/Components/SegmentedPill.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/Components/SoftButtonStyle.h"
#include "Ostrel/DesignSystem/Components/Spinner.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/DesignSystem/ThemeBackground.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "ViewKit/Button.h"
#include "ViewKit/Element.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <QFileInfo>
#include <cmath>

using namespace ostrel;
using namespace viewkit;

namespace {

View notchCards()
{
    DotGrid week {.columns = 24, .rows = 7, .tint = Tint::today, .dot = 8, .gap = 2.5};
    week.value = [](int hour, int day) -> std::optional<double> {
        if (hour < 8 || hour > 18)
            return std::nullopt;
        return std::fmod((hour * 7 + day * 3) % 11 / 10.0, 1.0);
    };
    week.highlighted = DotGrid::Cell {11, -1};
    return VStack(10,
        {
            TintCard {Tint::today, 14,
                VStack(10, HorizontalAlignment::leading,
                    {
                        CardHeader {QStringLiteral("timer"), QStringLiteral("Today"), QStringLiteral("Started 9:41"),
                            Tint::today,
                            Text("3h 12m")
                                .font(Typography::callout().withWeight(Font::Weight::semibold))
                                .foregroundColor(Palette::notchInk)},
                        View(week),
                        DotMeter {0.62, Tint::today, 24, 7, 2.5},
                    })},
            TintCard {Tint::memory, 14,
                VStack(10, HorizontalAlignment::leading,
                    {
                        CardHeader {QStringLiteral("memorychip"), QStringLiteral("Memory"),
                            QStringLiteral("11.2 GB of 16 GB in use"), Tint::memory, View(Spinner {Tint::memory, 16})},
                        SegmentedPill<int> {
                            {{0, QStringLiteral("Memory")}, {1, QStringLiteral("Storage")}}, Binding<int>::constant(0)},
                    })},
        })
        .frame(300, std::nullopt)
        .padding(14);
}

// The open notch's two columns: a summary card and a list card, as the tabs lay them out.
View notchPanel()
{
    struct AppRow {
        QString symbol, name, time;
    };
    const std::vector<AppRow> apps
        = {{"safari", "Browser", "42m"}, {"text.cursor", "Editor", "31m"}, {"message.fill", "Chat", "8m"}};
    ViewList rows;
    for (const AppRow& app : apps)
        rows.push_back(HStack(7,
            {IconBadge {app.symbol, Tint::apps, 18},
                Text(app.name).font(Typography::caption()).foregroundColor(Palette::notchInk).lineLimit(1), Spacer(4),
                Text(app.time)
                    .font(Typography::caption().monospacedDigit())
                    .foregroundColor(Palette::notchSecondary)}));
    const View summary = TintCard {Tint::today, 14,
        VStack(8, HorizontalAlignment::leading,
            {
                CardHeader {QStringLiteral("laptopcomputer"), QStringLiteral("Today"),
                    QStringLiteral("Started 9:41 AM"), Tint::today, std::nullopt},
                Text("1h 30m")
                    .font(Font::system(28, Font::Weight::semibold, Font::Design::rounded))
                    .foregroundColor(Palette::notchInk),
                Text("since your last break").font(Typography::caption()).foregroundColor(Palette::notchSecondary),
                DotMeter {0.56, Tint::today},
            })};
    const View list = TintCard {Tint::apps, 14,
        VStack(6, HorizontalAlignment::leading,
            {
                CardHeader {QStringLiteral("app.badge"), QStringLiteral("Last 1.5h"), QStringLiteral("1h 21m active"),
                    Tint::apps, std::nullopt},
                VStack(4, HorizontalAlignment::leading, std::move(rows)),
            })};
    return HStack(10, VerticalAlignment::top, {summary.frame(260, std::nullopt), list})
        .padding(16)
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top})
        .background(ColorView(Color::black()));
}

View settingsPage(const QImage& icon)
{
    const auto value = [](const QString& text) { return View(Text(text).font(Font::system(13))); };
    return VStack(0,
        {
            PageHeader {
                QStringLiteral("General"), Button(QStringLiteral("Export"), [] {}).buttonStyle(SoftButtonStyle {true})},
            PageBody {VStack(8, HorizontalAlignment::leading,
                {
                    HeroCard {QStringLiteral("Tavrin"), QStringLiteral("Your working day, at a glance"), icon,
                        Button(QStringLiteral("Check again"), [] {}).buttonStyle(SoftButtonStyle {false})},
                    SectionTitle {QStringLiteral("Appearance")},
                    CardGroup {0,
                        VStack(0, HorizontalAlignment::leading,
                            {
                                SettingRow {QStringLiteral("paintpalette"), QStringLiteral("Theme"), std::nullopt,
                                    value(QStringLiteral("Graphite"))},
                                RowDivider {52},
                                SettingRow {QStringLiteral("circle.lefthalf.filled"), QStringLiteral("Accent colour"),
                                    QStringLiteral("Used for buttons, selections and the notch's highlights."),
                                    value(QStringLiteral("Ember"))},
                            })},
                    SectionTitle {QStringLiteral("Notifications")},
                    CardGroup {0,
                        VStack(0, HorizontalAlignment::leading,
                            {
                                ToggleRow {QStringLiteral("bell"), QStringLiteral("Capture banners"),
                                    QStringLiteral("Keep a list of the notifications shown while you work, with their "
                                                   "senders' icons, "
                                                   "for a number of days you choose."),
                                    Binding<bool>::constant(true)},
                                RowDivider {52},
                                ToggleRow {QStringLiteral("globe"), QStringLiteral("Look up missing icons online"),
                                    std::nullopt, Binding<bool>::constant(false)},
                            })},
                })},
        });
}

void save(const Rendering& rendering, const QString& name)
{
    const QString path = test::galleryPath(name);
    ASSERT_TRUE(rendering.image.save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}

} // namespace

TEST(GalleryTest, NotchCardsInLightAndDark)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const Color panel = scheme == ColorScheme::dark ? Color::black() : Palette::background;
        const auto rendering
            = viewkit::render(notchCards().background(ColorView(panel)), RenderOptions {QSizeF(328, 0), 2, scheme});
        save(rendering,
            scheme == ColorScheme::dark ? QStringLiteral("notch-cards-dark.png")
                                        : QStringLiteral("notch-cards-light.png"));
    }
}

TEST(GalleryTest, NotchPanelKeepsItsCardsLight)
{
    const auto rendering = viewkit::render(notchPanel(), RenderOptions {QSizeF(600, 230), 2, ColorScheme::dark});
    save(rendering, QStringLiteral("notch-panel.png"));
    // Inside the pastel cards the texts draw in the light appearance, whatever the panel's.
    const Element* figure = rendering.root().findText(QStringLiteral("1h 30m"));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->environment().colorScheme, ColorScheme::light);
    EXPECT_EQ(figure->foregroundColor(), Palette::notchInk.resolve(ColorScheme::light));
    // Every label shows whole: titles and subtitles take their ideal widths beside the spacers.
    for (const char* text : {"Started 9:41 AM", "1h 21m active", "Browser", "Editor"}) {
        const Element* e = rendering.root().findText(QString::fromLatin1(text));
        ASSERT_TRUE(e) << text;
        const auto ideal = test::draw(Text(QString::fromLatin1(text)).font(e->font()).fixedSize(), 400, 40)
                               .root()
                               .findKind("Text")
                               ->frame()
                               .width();
        EXPECT_NEAR(e->frame().width(), ideal, 0.5) << text;
    }
}

TEST(GalleryTest, PillButtonsInLightAndDark)
{
    using Kind = PillButtonStyle::Kind;
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        ViewList rows;
        for (const bool compact : {false, true}) {
            ViewList pills;
            for (const auto& [kind, title] : {std::pair {Kind::primary, "Continue"}, std::pair {Kind::accent, "Allow"},
                     std::pair {Kind::outline, "Open Settings"}, std::pair {Kind::subtle, "Not now"}})
                pills.push_back(Button(QString::fromLatin1(title), [] {}).buttonStyle(PillButtonStyle {kind, compact}));
            rows.push_back(HStack(10, std::move(pills)));
        }
        const View sheet = VStack(12, HorizontalAlignment::leading, std::move(rows))
                               .padding(20)
                               .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading})
                               .background(ColorView(Palette::background))
                               .environment<AccentColorKey>(AccentColor::ocean);
        const auto rendering = viewkit::render(sheet, RenderOptions {QSizeF(460, 0), 2, scheme});
        save(rendering,
            scheme == ColorScheme::dark ? QStringLiteral("pill-buttons-dark.png")
                                        : QStringLiteral("pill-buttons-light.png"));
    }
}

TEST(GalleryTest, SettingsPageInEveryTheme)
{
    const LinearGradient desktop {Gradient::colors({Color::rgb(0x3E6FA8), Color::rgb(0xA85F7A)}), UnitPoint::topLeading,
        UnitPoint::bottomTrailing};
    QImage icon(116, 116, QImage::Format_ARGB32);
    icon.fill(QColor(0xEE7A45));
    for (const AppTheme theme : allCases<AppTheme>) {
        const ThemePalette p = palette(theme, AccentColor::ember);
        // Over a picture of a desktop, so that the glass themes' translucency shows.
        const View page = settingsPage(icon)
                              .environment<PaletteKey>(p)
                              .colorScheme(p.isDark ? ColorScheme::dark : ColorScheme::light)
                              .background(ThemeBackground {p})
                              .background(Rectangle().fill(desktop));
        const auto rendering = viewkit::render(page, RenderOptions {QSizeF(640, 560), 2, std::nullopt});
        save(rendering, QStringLiteral("settings-page-%1.png").arg(toString(theme)));
    }
}
