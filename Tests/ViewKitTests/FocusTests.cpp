// Keyboard focus of hosted fields, bound both ways to view state.
#include "InteractionTesting.h"

#include "ViewKit/Button.h"
#include "ViewKit/FocusChain.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/Picker.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Shape.h"
#include "ViewKit/TextField.h"
#include "ViewKit/Toggle.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPaintEvent>

using namespace viewkit;
using namespace viewkit::test;

namespace {

bool activate(QWidget& window)
{
    window.activateWindow();
    return waitUntil([&] { return window.isActiveWindow(); }, 3000);
}

} // namespace

TEST(Focus, AFocusBindingMovesKeyboardFocusAndFollowsTheUser)
{
    auto nameFocused = observed(false);
    auto noteFocused = observed(false);
    Shown shown([&] {
        return VStack(8,
            {TextField("Name", Binding<QString>::constant({}))
                    .focused(bindingTo(nameFocused))
                    .accessibilityLabel("name"),
                TextField("Note", Binding<QString>::constant({}))
                    .focused(bindingTo(noteFocused))
                    .accessibilityLabel("note")});
    });
    ASSERT_TRUE(activate(shown.view));
    QWidget* name = shown.view.hostedWidget(shown.element("name"));
    QWidget* note = shown.view.hostedWidget(shown.element("note"));
    ASSERT_TRUE(name && note);

    nameFocused->set(true); // programmatic focus
    shown.driver.wait(0);
    EXPECT_TRUE(waitUntil([&] { return name->hasFocus(); }, 2000));

    note->setFocus(Qt::MouseFocusReason); // the user clicks into the other field
    EXPECT_TRUE(waitUntil([&] { return noteFocused->get() && !nameFocused->get(); }, 2000));

    shown.view.setFocus(Qt::MouseFocusReason); // and away from both
    EXPECT_TRUE(waitUntil([&] { return !noteFocused->get() && !nameFocused->get(); }, 2000));
}

TEST(Focus, AFieldThatAsksForFocusGetsItWhenItsWindowBecomesKey)
{
    auto focused = observed(true);
    HostingView first([] { return Text("other window"); });
    first.resize(100, 50);
    first.show();
    ASSERT_TRUE(activate(first));

    Shown shown([&] {
        return TextField("Search", Binding<QString>::constant({}))
            .focused(bindingTo(focused))
            .accessibilityLabel("search");
    });
    QWidget* field = shown.view.hostedWidget(shown.element("search"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(activate(shown.view));
    EXPECT_TRUE(waitUntil([&] { return field->hasFocus(); }, 2000));
    EXPECT_TRUE(focused->get());
}

TEST(Focus, KeysGoToTheFocusedViewAndItsAncestorsFirst)
{
    QStringList log;
    auto listFocused = observed(true);
    Shown shown([&] {
        return VStack(0,
            {Text("list")
                    .focused(bindingTo(listFocused))
                    .onKeyPress(Qt::Key_Down,
                        [&] {
                            log << "list";
                            return KeyPressResult::handled;
                        }),
                Text("other").onKeyPress(Qt::Key_Down,
                    [&] {
                        log << "other";
                        return KeyPressResult::handled;
                    })})
            .onKeyPress(Qt::Key_Escape, [&] {
                log << "outer";
                return KeyPressResult::handled;
            });
    });
    ASSERT_TRUE(activate(shown.view));
    shown.driver.pressKey(Qt::Key_Down);
    shown.driver.pressKey(Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({"list", "outer"}));
}

TEST(Focus, ReadingOrderGoesAlongLinesFromTopToBottom)
{
    struct Case {
        const char* name;
        std::vector<QRectF> frames;
        std::vector<std::size_t> order;
    };
    const std::vector<Case> cases = {
        {"a row listed right to left", {{200, 0, 50, 20}, {100, 0, 50, 20}, {0, 0, 50, 20}}, {2, 1, 0}},
        {"two columns read row by row", {{0, 0, 50, 20}, {0, 30, 50, 20}, {100, 0, 50, 20}, {100, 30, 50, 20}},
            {0, 2, 1, 3}},
        {"a short view centred beside a tall one", {{100, 10, 50, 20}, {0, 0, 60, 40}, {0, 50, 50, 20}}, {1, 0, 2}},
        {"a tall view beside a short one that starts higher", {{100, 0, 50, 10}, {0, 2, 50, 30}}, {1, 0}},
        {"views at one place keep the tree's order", {{0, 0, 10, 10}, {0, 0, 10, 10}}, {0, 1}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FocusChain::readingOrder(c.frames), c.order);
    }
}

namespace {

// The label of the view the keyboard is on, as the tests name them.
QString keyboardFocusName(HostingView& view)
{
    const Element* e = view.keyboardFocus();
    if (!e) {
        return QStringLiteral("none");
    }
    for (const Element* p = e; p; p = p->parent()) {
        if (!p->info->accessibilityLabel.isEmpty()) {
            return p->info->accessibilityLabel;
        }
    }
    const Element* text = e->find([](const Element& t) { return !t.info.text.isEmpty(); });
    return text ? text->info.text : QStringLiteral("?");
}

// Controls of every kind, laid out so that the tree's order is not the reading order.
struct Form {
    std::shared_ptr<Observable<int>> saves = observed(0);
    std::shared_ptr<Observable<bool>> sync = observed(false);
    std::shared_ptr<Observable<int>> period = observed(0);
    std::shared_ptr<Observable<int>> swatchTaps = observed(0);
    View body() const
    {
        const View swatch = Circle()
                                .fill(Color::rgb(0xFF9500))
                                .frame(20, 20)
                                .onTapGesture([s = swatchTaps] { s->set(s->get() + 1); })
                                .focusable();
        return VStack(10, HorizontalAlignment::leading,
            {HStack(12,
                 {VStack(4,
                      {Button("Save", [s = saves] { s->set(s->get() + 1); }).accessibilityLabel("save"),
                          Text("not a stop")}),
                     Toggle("Sync", bindingTo(sync)).frame(120, std::nullopt).accessibilityLabel("sync")}),
                TextField("Name", Binding<QString>::constant({})).accessibilityLabel("name"),
                HStack(8,
                    {swatch.accessibilityLabel("swatch"),
                        IndexPicker({"Day", "Week"}, bindingTo(period), PickerStyle::segmented)}),
                Button("Unavailable", [] {}).disabled(true).accessibilityLabel("disabled")});
    }
};

} // namespace

TEST(Focus, TabAndShiftTabMoveThroughControlsAndFieldsInReadingOrder)
{
    Form form;
    Shown shown([&] { return View(form); }, QSize(320, 220));
    ASSERT_TRUE(activate(shown.view));
    shown.view.setFocus(Qt::OtherFocusReason);

    QStringList forward;
    for (int i = 0; i < 7; ++i) {
        shown.driver.pressKey(Qt::Key_Tab);
        forward << keyboardFocusName(shown.view);
    }
    EXPECT_EQ(forward, QStringList({"save", "sync", "name", "swatch", "Day", "Week", "save"}));
    EXPECT_FALSE(shown.view.hostedWidget(shown.element("name"))->hasFocus());

    QStringList backward;
    for (int i = 0; i < 4; ++i) {
        shown.driver.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << keyboardFocusName(shown.view);
    }
    EXPECT_EQ(backward, QStringList({"Week", "Day", "swatch", "name"}));
    EXPECT_TRUE(shown.view.hostedWidget(shown.element("name"))->hasFocus()) << "the native field has the keyboard";
    shown.driver.pressKey(Qt::Key_Backtab, Qt::ShiftModifier); // handed on by the field itself
    EXPECT_EQ(keyboardFocusName(shown.view), "sync");
}

TEST(Focus, SpaceAndReturnActivateTheFocusedControl)
{
    Form form;
    Shown shown([&] { return View(form); }, QSize(320, 220));
    ASSERT_TRUE(activate(shown.view));
    shown.view.setFocus(Qt::OtherFocusReason);

    shown.driver.pressKey(Qt::Key_Tab); // Save
    shown.driver.pressKey(Qt::Key_Space);
    shown.driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(form.saves->get(), 2);
    shown.driver.pressKey(Qt::Key_Tab); // Sync
    shown.driver.pressKey(Qt::Key_Space);
    EXPECT_TRUE(form.sync->get());
    for (int i = 0; i < 3; ++i) {
        shown.driver.pressKey(Qt::Key_Tab); // the name field, the swatch, then Day
    }
    shown.driver.pressKey(Qt::Key_Tab); // Week
    shown.driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(form.period->get(), 1);
    shown.driver.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    shown.driver.pressKey(Qt::Key_Backtab, Qt::ShiftModifier); // the swatch
    shown.driver.pressKey(Qt::Key_Space);
    EXPECT_EQ(form.swatchTaps->get(), 1);
    EXPECT_EQ(form.saves->get(), 2) << "keys went to the focused control only";

    // A click hands over to the pointer: Space no longer presses what Tab had reached.
    shown.driver.tap(QPointF(310, 210));
    shown.driver.pressKey(Qt::Key_Space);
    EXPECT_EQ(form.swatchTaps->get(), 1);
}

TEST(Focus, TheFocusedControlShowsARingThatGoesWithTheFocus)
{
    Form form;
    Shown shown([&] { return View(form); }, QSize(320, 220));
    ASSERT_TRUE(activate(shown.view));
    shown.view.setFocus(Qt::OtherFocusReason);
    const QRectF save = shown.element("save").frame();
    const QPoint justOutside(int(save.left()) - 2, int(save.center().y()));
    const QColor background = shown.view.grab().toImage().pixelColor(justOutside);

    shown.driver.pressKey(Qt::Key_Tab);
    const QImage focused = shown.view.grab().toImage();
    const QColor ring = shown.view.palette().color(QPalette::Highlight);
    const QColor drawn = focused.pixelColor(justOutside);
    EXPECT_NE(drawn, background);
    EXPECT_LT(std::abs(drawn.hue() - ring.hue()), 20) << "the ring is drawn in the highlight colour";

    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    focused.save(folder + "/focus-ring.png");

    shown.driver.tap(QPointF(310, 210));
    EXPECT_EQ(shown.view.grab().toImage().pixelColor(justOutside), background);
}

namespace {

// Every area the view repaints on screen.
class PaintedArea final : public QObject {
public:
    explicit PaintedArea(QWidget& view) { view.installEventFilter(this); }
    QRegion take() { return std::exchange(painted_, QRegion()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted_ += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QRegion painted_;
};

} // namespace

TEST(Focus, AFocusChangeRepaintsWhereTheRingComesOrGoesAndNothingElse)
{
    Form form;
    Shown shown([&] { return View(form); }, QSize(320, 220));
    ASSERT_TRUE(activate(shown.view));
    shown.view.setFocus(Qt::OtherFocusReason);
    PaintedArea painted(shown.view);
    const auto settled = [&] {
        QApplication::processEvents();
        return painted.take();
    };
    settled();
    // The ring's pen reaches 4 px past the view's frame.
    const auto ring
        = [&](const QString& name) { return shown.element(name).frame().adjusted(-4, -4, 4, 4).toAlignedRect(); };
    const QPoint elsewhere(300, 200);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<QString> rings;
    };
    const std::vector<Step> steps {
        {"Tab to Save", [&] { shown.driver.pressKey(Qt::Key_Tab); }, {"save"}},
        {"the window loses the keyboard", [&] { shown.view.clearFocus(); }, {"save"}},
        {"and gets it back", [&] { shown.view.setFocus(Qt::OtherFocusReason); }, {"save"}},
        {"Tab on to Sync", [&] { shown.driver.pressKey(Qt::Key_Tab); }, {"save", "sync"}},
        {"a click elsewhere", [&] { shown.driver.tap(QPointF(elsewhere)); }, {"sync"}},
    };
    for (const Step& step : steps) {
        step.act();
        const QRegion area = settled();
        for (const QString& name : step.rings) {
            EXPECT_TRUE(area.contains(ring(name))) << step.what << ": the ring of " << name.toStdString();
        }
        EXPECT_FALSE(area.contains(elsewhere)) << step.what << ": not the whole window";
    }
}

TEST(Focus, TabBringsEachStopIntoViewAndWalksALazyStackPastWhatWasBuilt)
{
    constexpr int fields = 30;
    LazyRows rows {fields, [](int i) { return QString::number(i); },
        [](int i) {
            return TextField(QStringLiteral("Field %1").arg(i), Binding<QString>::constant({}))
                .frame(std::nullopt, 40)
                .accessibilityLabel(QStringLiteral("field %1").arg(i));
        },
        40, true};
    Shown shown([&] { return ScrollView(LazyVStack(10, HorizontalAlignment::leading, rows)); }, QSize(300, 200));
    ASSERT_TRUE(activate(shown.view));
    ASSERT_EQ(shown.driver.find(QStringLiteral("field 29")), nullptr) << "the last rows are not built at first";
    shown.view.setFocus(Qt::OtherFocusReason);

    const Element* scroll = shown.driver.root().findKind(QStringLiteral("ScrollView"));
    for (int i = 0; i <= fields; ++i) {
        shown.driver.pressKey(Qt::Key_Tab);
        const QString name = QStringLiteral("field %1").arg(i % fields); // the last Tab wraps around
        ASSERT_EQ(keyboardFocusName(shown.view), name);
        const Element* stop = shown.view.keyboardFocus();
        EXPECT_TRUE(scroll->frame().contains(stop->frame())) << name.toStdString() << " shows";
        EXPECT_TRUE(waitUntil([&] { return shown.view.hostedWidget(*stop)->hasFocus(); }, 2000))
            << name.toStdString() << " has the keyboard";
    }
}
