// The small pieces every notch view shares: the tab icons, the pill buttons and the icon button.
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Notch/NotchIconButton.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Ostrel/Features/Notch/TabIcon.h"
#include "ViewKit/Element.h"
#include "ViewKit/Text.h"
#include "ViewKit/ViewHost.h"

#include <QDir>

#include <limits>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace viewkit;

namespace {

const NotchTab allTabs[] = {NotchTab::rewind, NotchTab::today, NotchTab::music, NotchTab::apps, NotchTab::system,
    NotchTab::scripts, NotchTab::notifications, NotchTab::shelf, NotchTab::clipboard};

// The tab bar and the four pills as the open panel will show them, on the notch's black.
View pieces(int selected)
{
    ViewList tabs;
    for (int i = 0; i < 9; ++i)
        tabs.push_back(View(TabIcon {allTabs[i], i == selected, Tint::today, [] {}}));
    ViewList pills;
    for (const auto& [primary, large] : {std::pair {false, false}, {true, false}, {false, true}, {true, true}})
        pills.push_back(Button(Text(large ? "Take a break" : "Snooze"), [] {}).buttonStyle(NotchPill {primary, large}));
    pills.push_back(View(NotchIconButton {QStringLiteral("trash"), QStringLiteral("Delete"), [] {}}));
    const double infinity = std::numeric_limits<double>::infinity();
    return VStack(12, {HStack(2, tabs), HStack(8, pills)})
        .padding(14)
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity})
        .background(ColorView(Color::black()))
        .colorScheme(ColorScheme::dark);
}

} // namespace

TEST(NotchPieces, EveryTabHasItsTitleAndADrawableSymbolAndTheSelectedOneIsMarked)
{
    const Rendering rendering = render(pieces(1), RenderOptions {QSizeF(520, 110), 2, ColorScheme::dark});
    const QStringList titles {
        "Summary", "Today", "Music", "Apps", "System", "Scripts", "Notifications", "Shelf", "Clipboard"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(TabIcon::title(allTabs[i]), titles[i]);
        const Element* icon = rendering.root().findAccessibilityLabel(titles[i]);
        ASSERT_NE(icon, nullptr) << titles[i].toStdString();
        EXPECT_NE(icon->findSymbol(TabIcon::symbol(allTabs[i])), nullptr) << titles[i].toStdString();
        EXPECT_EQ(icon->frame().size(), QSizeF(28, 24));
    }
    const auto selected = [](const Element& e) { return e.info->accessibilitySelected; };
    EXPECT_NE(rendering.root().findAccessibilityLabel(QStringLiteral("Today"))->find(selected), nullptr);
    EXPECT_EQ(rendering.root().findAccessibilityLabel(QStringLiteral("Music"))->find(selected), nullptr);
    EXPECT_NE(rendering.root().findAccessibilityLabel(QStringLiteral("Delete")), nullptr);

    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    EXPECT_TRUE(rendering.image.save(folder + QStringLiteral("/notch-pieces.png")));
}

TEST(NotchPieces, APressedPillDimsAndAPlainOneDeepensItsWash)
{
    struct Case {
        bool primary, pressed;
        int alpha; // of the fill beside the label, over nothing
    };
    // Ink at 9 %; at 16 % and the whole pill at 80 %; the accent at 80 %.
    for (const Case c : {Case {false, false, 23}, {false, true, 33}, {true, true, 204}}) {
        const View pill = NotchPill {c.primary, false}(ButtonStyleConfiguration {Text("Go"), c.pressed});
        const Rendering rendering = render(pill, RenderOptions {QSizeF(80, 40), 1, ColorScheme::dark});
        const Element* fill = rendering.root().find([](const Element& e) { return e.info.fill.has_value(); });
        ASSERT_NE(fill, nullptr);
        const QRectF frame = fill->frame();
        EXPECT_NEAR(rendering.image.pixelColor(int(frame.left() + 4), int(frame.center().y())).alpha(), c.alpha, 2);
    }
}
