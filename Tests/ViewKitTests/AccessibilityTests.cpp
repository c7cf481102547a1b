// The element tree as screen readers see it through QAccessible: names, values, roles,
// states and actions, kept in step with the tree.
#include "InteractionTesting.h"

#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Menu.h"
#include "ViewKit/Picker.h"
#include "ViewKit/Shape.h"
#include "ViewKit/TextField.h"
#include "ViewKit/Toggle.h"

#include <QAccessible>
#include <QMenu>

using namespace viewkit;
using namespace viewkit::test;

namespace {

QStringList describe(QAccessibleInterface* iface, int depth = 0)
{
    QStringList lines;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) {
            lines << "null";
            continue;
        }
        QString line
            = QString(depth * 2, ' ') + QString::number(int(child->role()), 16) + " " + child->text(QAccessible::Name);
        if (!child->text(QAccessible::Value).isEmpty()) {
            line += " = " + child->text(QAccessible::Value);
        }
        lines << line;
        lines << describe(child, depth + 1);
    }
    return lines;
}

QString line(QAccessible::Role role, const QString& rest, int depth = 0)
{
    return QString(depth * 2, ' ') + QString::number(int(role), 16) + " " + rest;
}

QAccessibleInterface* named(QAccessibleInterface* iface, const QString& name)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child && child->text(QAccessible::Name) == name) {
            return child;
        }
        if (QAccessibleInterface* found = child ? named(child, name) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

struct Screen {
    std::shared_ptr<Observable<int>> exports = observed(0);
    std::shared_ptr<Observable<bool>> sync = observed(false);
    std::shared_ptr<Observable<int>> period = observed(0);
    std::shared_ptr<Observable<bool>> showNote = observed(true);
    View body() const
    {
        return VStack(8,
            {Text("Weekly report").padding(4), Image::system("exclamationmark.triangle").accessibilityLabel("Warning"),
                Image::system("star").frame(16, 16), // decorative: no name, not read
                Text("internal").accessibilityHidden(),
                Button(HStack(4, {Image::system("square.and.arrow.up"), Text("Export")}),
                    [e = exports] { e->set(e->get() + 1); })
                    .help("Saves the report"),
                Toggle("Sync", bindingTo(sync)),
                IndexPicker({"Day", "Week"}, bindingTo(period), PickerStyle::segmented),
                Menu(Text("More"), {{"Rename", [] {}}}),
                TextField("Title", Binding<QString>::constant({})).accessibilityLabel("Report title"),
                VStack(2, {Text("12 h"), Text("this week")}).accessibilityLabel("Total").accessibilityValue("12 hours"),
                showNote->get() ? Text("Note") : EmptyView()});
    }
};

} // namespace

TEST(Accessibility, TheTreeReadsAsTextsImagesControlsFieldsAndGroups)
{
    Screen screen;
    Shown shown([&] { return View(screen); }, QSize(320, 460));
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&shown.view);
    ASSERT_NE(view, nullptr);
    const QStringList expected = {
        line(QAccessible::StaticText, "Weekly report"),
        line(QAccessible::Graphic, "Warning"),
        line(QAccessible::Button, "Export"),
        line(QAccessible::CheckBox, "Sync = off"),
        line(QAccessible::RadioButton, "Day = selected"),
        line(QAccessible::RadioButton, "Week"),
        line(QAccessible::ButtonMenu, "More"),
        line(QAccessible::EditableText, "Report title"),
        line(QAccessible::Grouping, "Total = 12 hours"),
        line(QAccessible::StaticText, "12 h", 1),
        line(QAccessible::StaticText, "this week", 1),
        line(QAccessible::StaticText, "Note"),
    };
    EXPECT_EQ(describe(view), expected);

    QAccessibleInterface* exportButton = named(view, "Export");
    ASSERT_NE(exportButton, nullptr);
    EXPECT_EQ(exportButton->text(QAccessible::Description), "Saves the report");
    EXPECT_EQ(exportButton->parent(), view);
    EXPECT_EQ(view->child(view->indexOfChild(exportButton)), exportButton);
    const QRectF frame = shown.driver.find("Export")->parent()->frame(); // the button around its label
    EXPECT_TRUE(exportButton->rect().contains(shown.view.mapToGlobal(frame.center().toPoint())));
    EXPECT_EQ(view->childAt(exportButton->rect().center().x(), exportButton->rect().center().y()), exportButton);

    QAccessibleInterface* total = named(view, "Total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->child(0)->parent(), total);
}

TEST(Accessibility, ActionsAndStatesFollowTheControls)
{
    Screen screen;
    Shown shown([&] { return View(screen); }, QSize(320, 460));
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&shown.view);

    QAccessibleInterface* exportButton = named(view, "Export");
    ASSERT_NE(exportButton, nullptr);
    ASSERT_NE(exportButton->actionInterface(), nullptr);
    EXPECT_EQ(exportButton->actionInterface()->actionNames(), QStringList({QAccessibleActionInterface::pressAction()}));
    exportButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(screen.exports->get(), 1);

    QAccessibleInterface* sync = named(view, "Sync");
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(sync->state().checkable);
    EXPECT_FALSE(sync->state().checked);
    sync->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    shown.driver.wait(0);
    EXPECT_TRUE(screen.sync->get());
    EXPECT_TRUE(sync->state().checked) << "the same interface reads the new tree";
    EXPECT_EQ(sync->text(QAccessible::Value), "on");

    QAccessibleInterface* week = named(view, "Week");
    ASSERT_NE(week, nullptr);
    week->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    shown.driver.wait(0);
    EXPECT_EQ(screen.period->get(), 1);
    EXPECT_TRUE(week->state().checked);
    EXPECT_FALSE(named(view, "Day")->state().checked);

    QAccessibleInterface* more = named(view, "More");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->state().hasPopup);
    more->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QMenu* menu = shown.view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    menu->close();

    QAccessibleInterface* note = named(view, "Note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isValid());
    const QAccessible::Id noteId = QAccessible::uniqueId(note);
    screen.showNote->set(false);
    shown.driver.wait(0);
    EXPECT_EQ(named(view, "Note"), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(noteId), nullptr) << "the interface went with its view";
}

TEST(Accessibility, AViewMadeOneElementReadsItsChildrenAsOneOrHidesThem)
{
    int taps = 0;
    Shown shown([&] {
        return VStack(8,
            {HStack(4, {Image::system("star"), Text("Safari"), Text("1.2 GB")})
                    .accessibilityElement(AccessibilityChildren::combine),
                HStack(4, {Image::system("star"), Text("Notes")})
                    .accessibilityLabel("Notes, 2 items")
                    .accessibilityElement(AccessibilityChildren::combine),
                HStack(4, {Text("Hidden"), Button("Inner", [] {})})
                    .accessibilityLabel("Folder")
                    .accessibilityElement(AccessibilityChildren::ignore),
                HStack(4, {Text("Copied text"), Text("2 min ago")})
                    .accessibilityElement(AccessibilityChildren::combine)
                    .accessibilityRole(AccessibilityRole::button)
                    .accessibilityHint("Copies this item again")
                    .onTapGesture([&] { ++taps; })});
    });
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&shown.view);
    const QStringList expected = {
        line(QAccessible::StaticText, "Safari, 1.2 GB"),
        line(QAccessible::StaticText, "Notes, 2 items"),
        line(QAccessible::StaticText, "Folder"),
        line(QAccessible::Button, "Copied text, 2 min ago"),
    };
    EXPECT_EQ(describe(view), expected);

    QAccessibleInterface* row = named(view, "Copied text, 2 min ago");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Description), "Copies this item again");
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(shown.driver.find("Copied text")->info->help.isEmpty()) << "a hint shows no tooltip";
}

TEST(Accessibility, DisabledControlsOfferNoActionAndFocusIsReported)
{
    int presses = 0;
    Shown shown([&] {
        return HStack(8, {Button("Go", [&] { ++presses; }), Button("Stop", [&] { ++presses; }).disabled(true)});
    });
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&shown.view);
    QAccessibleInterface* stop = named(view, "Stop");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->state().disabled);
    EXPECT_TRUE(stop->actionInterface()->actionNames().isEmpty());
    stop->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 0);

    shown.view.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return shown.view.isActiveWindow(); }, 3000));
    shown.view.setFocus(Qt::OtherFocusReason);
    QAccessibleInterface* go = named(view, "Go");
    EXPECT_TRUE(go->state().focusable);
    EXPECT_FALSE(go->state().focused);
    shown.driver.pressKey(Qt::Key_Tab);
    EXPECT_TRUE(go->state().focused);
}

namespace {

// A level from 0 to 100 stepped by 30, shown beside a button that takes focus first.
struct Level {
    std::shared_ptr<Observable<double>> level = observed(50.0);
    std::shared_ptr<Observable<bool>> enabled = observed(true);
    View body() const
    {
        const double value = level->get();
        return HStack(8,
            {Button("Go", [] {}),
                Rectangle()
                    .frame(100, 16)
                    .accessibilityLabel("Volume")
                    .accessibilityValue(QString::number(value) + " percent")
                    .accessibilityAdjustableAction({.value = value,
                        .minimum = 0,
                        .maximum = 100,
                        .step = 30,
                        .adjust = [l = level](double v) { l->set(v); }})
                    .disabled(!enabled->get())});
    }
};

} // namespace

TEST(Accessibility, AnAdjustableValueReadsAsASliderAndStepsWithinItsRange)
{
    Level model;
    Shown shown([&] { return View(model); });
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&shown.view);
    QAccessibleInterface* volume = named(view, "Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->role(), QAccessible::Slider);
    EXPECT_EQ(volume->text(QAccessible::Value), "50 percent");
    EXPECT_TRUE(volume->state().focusable);
    ASSERT_NE(volume->valueInterface(), nullptr);
    EXPECT_EQ(volume->valueInterface()->currentValue().toDouble(), 50);
    EXPECT_EQ(volume->valueInterface()->minimumValue().toDouble(), 0);
    EXPECT_EQ(volume->valueInterface()->maximumValue().toDouble(), 100);
    EXPECT_EQ(volume->valueInterface()->minimumStepSize().toDouble(), 30);
    EXPECT_EQ(volume->actionInterface()->actionNames(),
        QStringList({QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()}));
    EXPECT_EQ(named(view, "Go")->valueInterface(), nullptr) << "a button has no value";

    const struct {
        double from;
        std::function<void(QAccessibleInterface*)> act;
        double to;
    } cases[] = {
        {50,
            [](QAccessibleInterface* i) {
                i->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
            },
            80},
        {80,
            [](QAccessibleInterface* i) {
                i->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
            },
            100},
        {20,
            [](QAccessibleInterface* i) {
                i->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
            },
            0},
        {50, [](QAccessibleInterface* i) { i->valueInterface()->setCurrentValue(42.5); }, 42.5},
        {50, [](QAccessibleInterface* i) { i->valueInterface()->setCurrentValue(-5); }, 0},
        {50, [](QAccessibleInterface* i) { i->valueInterface()->setCurrentValue(QStringLiteral("loud")); }, 50},
    };
    for (const auto& c : cases) {
        model.level->set(c.from);
        shown.driver.wait(0);
        c.act(volume);
        EXPECT_EQ(model.level->get(), c.to) << "from " << c.from;
        shown.driver.wait(0);
        EXPECT_EQ(volume->valueInterface()->currentValue().toDouble(), c.to)
            << "the same interface reads the new value";
    }

    model.enabled->set(false);
    model.level->set(50);
    shown.driver.wait(0);
    EXPECT_TRUE(volume->actionInterface()->actionNames().isEmpty());
    volume->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    volume->valueInterface()->setCurrentValue(90);
    EXPECT_EQ(model.level->get(), 50) << "a disabled value does not move";
    EXPECT_EQ(volume->valueInterface()->currentValue().toDouble(), 50) << "but still reads";
}

TEST(Accessibility, TheArrowKeysStepTheFocusedAdjustableValueOnly)
{
    Level model;
    Shown shown([&] { return View(model); });
    shown.view.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return shown.view.isActiveWindow(); }, 3000));
    shown.view.setFocus(Qt::OtherFocusReason);

    shown.driver.pressKey(Qt::Key_Tab); // the button
    shown.driver.pressKey(Qt::Key_Right);
    EXPECT_EQ(model.level->get(), 50) << "the focused button takes no arrows";

    shown.driver.pressKey(Qt::Key_Tab); // the level
    EXPECT_TRUE(named(QAccessible::queryAccessibleInterface(&shown.view), "Volume")->state().focused);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        double level;
    } presses[] = {
        {Qt::Key_Right, Qt::NoModifier, 80},
        {Qt::Key_Up, Qt::NoModifier, 100},
        {Qt::Key_Up, Qt::NoModifier, 100},
        {Qt::Key_Left, Qt::NoModifier, 70},
        {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Right, Qt::ShiftModifier, 40},
    };
    for (const auto& p : presses) {
        shown.driver.pressKey(p.key, p.modifiers);
        EXPECT_EQ(model.level->get(), p.level) << "key " << p.key << " with modifiers " << int(p.modifiers);
    }
}

TEST(Accessibility, RectanglesFollowAViewMovedWithItsContent)
{
    auto shift = observed(0.0);
    // Built once and only moved afterwards: the button inside is not placed again.
    const View content = VStack(4, {Text("Heading"), Button(Text("Go"), [] {})});
    Shown shown([shift, content] { return content.offset(0, shift->get()).frame(300, 200, Alignment::topLeading); });
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&shown.view);
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* go = named(view, "Go");
    ASSERT_NE(go, nullptr);
    const QRect before = go->rect();
    for (const double y : {40.0, 95.0, 10.0}) {
        shift->set(y);
        shown.driver.wait(0);
        EXPECT_EQ(go->rect(), before.translated(0, int(y))) << y;
        EXPECT_EQ(view->childAt(go->rect().center().x(), go->rect().center().y()), go) << y;
    }
}

TEST(Accessibility, ACombinedRowReadsAsOneElementAndPressesItsControl)
{
    auto allowed = observed(0);
    const auto row = [allowed](bool withButton) {
        return HStack(8,
            {Image::system("mic"), VStack(2, {Text("Microphone"), Text("For voice notes")}),
                withButton ? View(Button(Text("Allow"), [allowed] { allowed->set(allowed->get() + 1); }))
                           : View(Text("Allowed").accessibilityHidden())})
            .accessibilityElement(AccessibilityChildren::combine);
    };
    for (const bool withButton : {true, false}) {
        Shown shown([&] { return VStack(4, {row(withButton)}); }, QSize(320, 80));
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&shown.view);
        const QStringList expected {withButton ? line(QAccessible::Button, "Microphone, For voice notes, Allow")
                                               : line(QAccessible::StaticText, "Microphone, For voice notes")};
        EXPECT_EQ(describe(view), expected);
        if (withButton) {
            view->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_EQ(allowed->get(), 1);
        }
    }
}
