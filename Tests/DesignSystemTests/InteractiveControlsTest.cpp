// Controls that take input, driven through a hosting view with real Qt events.
#include "DesignSystemTesting.h"
#include "Observation/Observable.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/Components/DotGrid.h"
#include "Ostrel/DesignSystem/Components/FieldStyle.h"
#include "Ostrel/DesignSystem/Components/MinuteOfDayPicker.h"
#include "Ostrel/DesignSystem/Components/PillButtonStyle.h"
#include "Ostrel/DesignSystem/Components/SegmentedPill.h"
#include "Ostrel/DesignSystem/Components/SoftButtonStyle.h"
#include "Ostrel/DesignSystem/Components/Spinner.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/DesignSystem/WindowAppearance.h"
#include "ViewKit/Text.h"
#include "OstrelCore/Support/Calendar.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/TextField.h"
#include "ViewKit/ViewDriver.h"

#include <QLineEdit>
#include <QTimeEdit>

using namespace ostrel;
using namespace viewkit;

namespace {

// A root view in a hosting widget, with a driver for input.
struct Shown {
    explicit Shown(std::function<View()> root, QSize size = QSize(420, 200))
        : view(std::move(root))
        , driver(view)
    {
        view.resize(size);
        view.show();
        view.layoutNow();
    }
    const Element& find(const QString& name)
    {
        const Element* e = driver.find(name);
        EXPECT_NE(e, nullptr) << name.toStdString();
        return e ? *e : driver.root();
    }
    HostingView view;
    ViewDriver driver;
};

template <class T>
Binding<T> bindingTo(const std::shared_ptr<Observable<T>>& cell)
{
    return Binding<T>([cell] { return cell->get(); }, [cell](T v) { cell->set(std::move(v)); });
}

// The opacity the view at `label` is drawn with.
double opacityOf(const Element& e)
{
    return e.opacity();
}

} // namespace

TEST(ToggleRowTest, SwitchFollowsAndWritesItsBinding)
{
    const auto isOn = std::make_shared<Observable<bool>>(false);
    Shown shown([isOn] {
        return View(ToggleRow {
            QStringLiteral("bell"), QStringLiteral("Capture banners"), QStringLiteral("Keep a list"), bindingTo(isOn)});
    });
    // The switch is labelled by the row's title and shows its state as its value.
    const auto switchValue = [&] {
        const Element* labelled = shown.driver.root().findAccessibilityLabel(QStringLiteral("Capture banners"));
        const Element* value = labelled
            ? labelled->find([](const Element& e) { return !e.info->accessibilityValue.isEmpty(); })
            : nullptr;
        return value ? value->info->accessibilityValue : QString();
    };
    EXPECT_EQ(switchValue(), QStringLiteral("off"));
    const Element& toggle = *shown.driver.root().findAccessibilityLabel(QStringLiteral("Capture banners"));
    // The switch sits at the row's trailing end, after 16 of padding.
    EXPECT_NEAR(toggle.frame().right(), 420 - 16, 0.5);
    shown.driver.tap(toggle);
    EXPECT_TRUE(isOn->untracked());
    EXPECT_EQ(switchValue(), QStringLiteral("on"));
    // A change from outside shows too.
    isOn->set(false);
    shown.driver.wait(0);
    EXPECT_EQ(switchValue(), QStringLiteral("off"));
}

TEST(SegmentedPillTest, ClickSelectsAndTheSelectedSegmentIsInverted)
{
    const auto mode = std::make_shared<Observable<int>>(1);
    Shown shown([mode] {
        return View(
            SegmentedPill<int> {{{1, QStringLiteral("Memory")}, {2, QStringLiteral("Storage")}}, bindingTo(mode)})
            .colorScheme(ColorScheme::dark);
    });
    const auto textColour = [&](const QString& title) { return shown.find(title).foregroundColor(); };
    EXPECT_EQ(textColour("Memory"), Palette::notchInverse.resolve(ColorScheme::dark));
    EXPECT_EQ(textColour("Storage"), Palette::notchInk.resolve(ColorScheme::dark));
    shown.driver.tap(shown.find(QStringLiteral("Storage")));
    EXPECT_EQ(mode->untracked(), 2);
    EXPECT_EQ(textColour("Storage"), Palette::notchInverse.resolve(ColorScheme::dark));
    EXPECT_EQ(textColour("Memory"), Palette::notchInk.resolve(ColorScheme::dark));
    const Element* selected = shown.driver.root().find([](const Element& e) { return e.info->accessibilitySelected; });
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected->findText(QStringLiteral("Storage")), nullptr);
    // Clicking the selected one again keeps it.
    shown.driver.tap(shown.find(QStringLiteral("Storage")));
    EXPECT_EQ(mode->untracked(), 2);
}

TEST(PillButtonStyleTest, KindsHoverAndDisabled)
{
    using Kind = PillButtonStyle::Kind;
    const struct {
        Kind kind;
        bool disabled;
        double opacity;
    } cases[]
        = {{Kind::primary, false, 1}, {Kind::subtle, false, 1}, {Kind::outline, true, 0.4}, {Kind::accent, true, 0.4}};
    for (const auto& c : cases) {
        int taps = 0;
        Shown shown([&] {
            return Button(QStringLiteral("Continue"), [&taps] { ++taps; })
                .buttonStyle(PillButtonStyle {c.kind, false})
                .disabled(c.disabled)
                .environment<AccentColorKey>(AccentColor::mint);
        });
        const Element& label = shown.find(QStringLiteral("Continue"));
        EXPECT_NEAR(opacityOf(label), c.opacity, 1e-9);
        shown.driver.tap(label);
        EXPECT_EQ(taps, c.disabled ? 0 : 1);
    }
    // The fills by kind and hover, in the light appearance.
    const auto fill = [](Kind kind, bool hovering) {
        return PillButtonStyle::PillBody {{}, kind, false}.fill(hovering).resolve(ColorScheme::light);
    };
    EXPECT_EQ(fill(Kind::primary, false), QColor(0x25232A));
    EXPECT_EQ(fill(Kind::subtle, false).alpha(), 0);
    EXPECT_EQ(fill(Kind::outline, true), Palette::hover.resolve(ColorScheme::light));
    EXPECT_EQ(fill(Kind::accent, false), QColor(0xEE7A45)); // ember outside any root
}

TEST(PillButtonStyleTest, HoverWashesASubtlePill)
{
    Shown shown([] {
        return Button(QStringLiteral("Skip"), [] {})
            .buttonStyle(PillButtonStyle {PillButtonStyle::Kind::subtle, true})
            .padding(20);
    });
    const auto pillFill = [&] {
        const Element* pill = shown.driver.root().find([](const Element& e) {
            return e.node().kind() == QLatin1String("RoundedRectangle") && e.info.fill && e.info.fill->color()
                && e.frame().width() > 20;
        });
        return pill ? pill->info.fill->color()->resolve(ColorScheme::light) : QColor();
    };
    EXPECT_EQ(pillFill().alpha(), 0);
    shown.driver.hover(shown.find(QStringLiteral("Skip")));
    EXPECT_EQ(pillFill(), Palette::hover.resolve(ColorScheme::light));
    shown.driver.leave();
    EXPECT_EQ(pillFill().alpha(), 0);
    EXPECT_EQ(shown.find(QStringLiteral("Skip")).font().size, 12); // compact: the caption size
}

TEST(SoftButtonStyleTest, DisabledAndGlassBorder)
{
    for (const AppTheme theme : {AppTheme::graphite, AppTheme::cream}) {
        for (const bool disabled : {false, true}) {
            Shown shown([&] {
                return Button(QStringLiteral("Export"), [] {})
                    .buttonStyle(SoftButtonStyle {false})
                    .disabled(disabled)
                    .environment<PaletteKey>(palette(theme, AccentColor::ember));
            });
            const Element& label = shown.find(QStringLiteral("Export"));
            EXPECT_NEAR(opacityOf(label), disabled ? 0.45 : 1.0, 1e-9);
            EXPECT_EQ(label.font(), Font::system(13, Font::Weight::medium));
            // The press rebuilds the tree, so the label's element is gone before the release.
            const QPointF centre = label.frame().center();
            shown.driver.press(centre);
            shown.driver.wait(0);
            EXPECT_NEAR(opacityOf(shown.find(QStringLiteral("Export"))), disabled ? 0.45 : 0.85, 1e-9);
            shown.driver.release(centre);
        }
    }
}

TEST(FieldStyleTest, PlainFieldOnTheStyledSurface)
{
    const auto text = std::make_shared<Observable<QString>>(QStringLiteral("hello"));
    Shown shown(
        [text] { return TextField(QStringLiteral("Name"), bindingTo(text)).modifier(FieldStyle {}).padding(10); });
    const Element* field = shown.driver.root().findKind(QStringLiteral("TextField"));
    ASSERT_NE(field, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(shown.view.hostedWidget(*field));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->hasFrame());
    EXPECT_EQ(field->font(), Typography::body());
    EXPECT_EQ(edit->font(), Typography::body().toQFont());
    EXPECT_NEAR(field->frame().left(), 10 + 12, 0.5);
    shown.driver.type(*field, QStringLiteral(" there"));
    EXPECT_EQ(text->untracked(), QStringLiteral("hello there"));
}

TEST(MinuteOfDayPickerTest, FieldShowsAndStoresTheMinute)
{
    const auto minute = std::make_shared<Observable<int>>(425);
    Shown shown([minute] { return View(MinuteOfDayPicker {bindingTo(minute)}); });
    const Element* picker = shown.driver.root().findKind(QStringLiteral("HourMinutePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_DOUBLE_EQ(picker->parent()->frame().width(), 90);
    auto* edit = qobject_cast<QTimeEdit*>(shown.view.hostedWidget(*picker));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->time(), QTime(7, 5));
    edit->setTime(QTime(23, 59));
    EXPECT_EQ(minute->untracked(), 1439);
    minute->set(0);
    shown.driver.wait(0);
    EXPECT_EQ(edit->time(), QTime(0, 0));
}

TEST(DotGridTest, HoverReportsTheCellUnderThePointer)
{
    std::vector<std::optional<DotGrid::Cell>> reported;
    Shown shown([&] {
        DotGrid grid {.columns = 4, .rows = 2, .tint = Tint::today, .dot = 10, .gap = 5};
        grid.onHover = [&](std::optional<DotGrid::Cell> cell) { reported.push_back(cell); };
        return View(grid).accessibilityLabel(QStringLiteral("grid")).padding(20);
    });
    const QRectF frame = shown.find(QStringLiteral("grid")).frame();
    shown.driver.hover(frame.topLeft() + QPointF(17, 3)); // over the gap right of cell 1
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), (DotGrid::Cell {1, 0}));
    shown.driver.hover(frame.topLeft() + QPointF(50, 20));
    EXPECT_EQ(reported.back(), (DotGrid::Cell {3, 1}));
    shown.driver.leave();
    EXPECT_EQ(reported.back(), std::nullopt);
}

TEST(SpinnerTest, TurnsOnceShownUnlessMotionIsReduced)
{
    for (const bool reduceMotion : {false, true}) {
        Shown shown([reduceMotion] {
            return View(Spinner {Tint::storage, 16}).transformEnvironment([reduceMotion](Environment& e) {
                e.reduceMotion = reduceMotion;
            });
        });
        shown.driver.wait(50);
        const Element& spinner = shown.find(QStringLiteral("Working"));
        EXPECT_EQ(spinner.frame().size(), QSizeF(16, 16));
        EXPECT_NE(spinner.findKind(QStringLiteral("rotationEffect")), nullptr); // turned to a full turn
        EXPECT_EQ(shown.view.host().isAnimating(), !reduceMotion);
    }
}

TEST(WindowAppearanceTest, TheHostingWindowFollowsTheTheme)
{
    const auto dark = std::make_shared<Observable<bool>>(true);
    HostingView* window = nullptr;
    Shown shown([dark, &window] {
        return VStack(0, {Text("Theme"), WindowAppearance {dark->get()}})
            .onPreferenceChange<WindowAppearanceKey>([&window](const std::optional<bool>& isDark) {
                if (window && isDark)
                    WindowAppearance::apply(*window, *isDark);
            });
    });
    window = &shown.view;
    shown.view.host().updateNow();
    dark->set(false);
    shown.driver.wait(0);
    const QColor light = shown.view.palette().color(QPalette::Window);
    EXPECT_EQ(light, Palette::background.resolve(ColorScheme::light)) << "the light themes' own colours";
    EXPECT_EQ(shown.view.palette().color(QPalette::Text), Palette::ink.resolve(ColorScheme::light));
    dark->set(true);
    shown.driver.wait(0);
    EXPECT_EQ(shown.view.palette().color(QPalette::Window), Palette::background.resolve(ColorScheme::dark));
    EXPECT_EQ(shown.view.palette().color(QPalette::Text), Palette::ink.resolve(ColorScheme::dark));
    EXPECT_NE(light, shown.view.palette().color(QPalette::Window));
}
