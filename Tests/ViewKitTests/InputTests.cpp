// Pointer, wheel and key input routed by a hosting view to the views that handle it.
#include "InteractionTesting.h"

#include "ViewKit/Button.h"
#include "ViewKit/Menu.h"
#include "ViewKit/ScrollView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QMenu>
#include <QStringList>

using namespace viewkit;
using namespace viewkit::test;

TEST(Input, SingleAndDoubleTapsAreToldApartByTheDoubleClickInterval)
{
    struct Case {
        const char* name;
        bool single, twice; // which handlers the view has
        bool doubleTap; // what the user does
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"a single tap with only a tap handler fires at once", true, false, false, {"tap"}},
        {"a double tap with only a tap handler is two taps", true, false, true, {"tap", "tap"}},
        {"a double tap on a view with both fires only the double", true, true, true, {"double"}},
        {"a single tap on a view with both waits for the interval", true, true, false, {"tap"}},
        {"a single tap on a double-tap-only view does nothing", false, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        Shown shown([&] {
            View v = Rectangle().frame(80, 80).accessibilityLabel("target");
            if (c.twice) {
                v = v.onTapGesture(2, [&] { log << "double"; });
            }
            if (c.single) {
                v = v.onTapGesture([&] { log << "tap"; });
            }
            return v;
        });
        if (c.doubleTap) {
            shown.driver.doubleTap(shown.element("target"));
        } else {
            shown.driver.tap(shown.element("target"));
            if (c.single && c.twice) {
                EXPECT_TRUE(log.isEmpty()) << "the single tap must wait for a possible second one";
            }
        }
        shown.driver.wait(QApplication::doubleClickInterval() + 100);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Input, TapsReachOnlyEnabledViewsThatTakeHitsAndEndOverTheirStart)
{
    QStringList log;
    Shown shown([&] {
        return HStack(10,
            {Rectangle().frame(50, 50).accessibilityLabel("plain").onTapGesture([&] { log << "plain"; }),
                Rectangle().frame(50, 50).accessibilityLabel("off").onTapGesture([&] { log << "off"; }).disabled(true),
                VStack(20, {box("top", 50, 10), box("bottom", 50, 10)}).contentShape(Rectangle()).onTapGesture([&] {
                    log << "shaped";
                }),
                Rectangle()
                    .frame(50, 50)
                    .accessibilityLabel("covered")
                    .onTapGesture([&] { log << "covered"; })
                    .overlay(ColorView(Color::red()).allowsHitTesting(false))});
    });
    shown.driver.tap(shown.at("plain"));
    shown.driver.tap(shown.at("off"));
    shown.driver.tap((shown.at("top") + shown.at("bottom")) / 2); // the gap between the rows
    shown.driver.tap(shown.at("covered"));
    // Pressed on one view, released on another: no tap.
    shown.driver.press(shown.at("plain"));
    shown.driver.release(shown.at("covered"));
    EXPECT_EQ(log, QStringList({"plain", "shaped", "covered"}));
}

TEST(Input, DragGestureStartsPastItsMinimumDistanceInLocalCoordinates)
{
    std::vector<DragGestureValue> changes;
    std::optional<DragGestureValue> ended;
    int taps = 0;
    Shown shown([&] {
        return VStack(0,
            {Spacer().frame(std::nullopt, 50),
                Rectangle()
                    .frame(200, 100)
                    .accessibilityLabel("pad")
                    .onTapGesture([&] { ++taps; })
                    .gesture({.minimumDistance = 10,
                        .onChanged = [&](const DragGestureValue& v) { changes.push_back(v); },
                        .onEnded = [&](const DragGestureValue& v) { ended = v; }})});
    });
    const QRectF pad = shown.element("pad").frame();
    // A short move stays a tap.
    shown.driver.drag(pad.topLeft() + QPointF(20, 20), pad.topLeft() + QPointF(25, 20));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(ended);
    EXPECT_EQ(taps, 1);

    shown.driver.drag(pad.topLeft() + QPointF(20, 20), pad.topLeft() + QPointF(100, 60), 4);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().startLocation, QPointF(20, 20)) << "locations are relative to the view";
    EXPECT_EQ(changes.back().location, QPointF(100, 60));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->translation(), QSizeF(80, 40));
    EXPECT_EQ(taps, 1) << "a press that became a drag is no tap";
}

TEST(Input, HoverEntersAndLeavesNestedViewsAndReportsThePointerContinuously)
{
    QStringList log;
    std::vector<std::optional<QPointF>> locations;
    Shown shown([&] {
        return HStack(0,
            {Rectangle()
                    .frame(100, 100)
                    .accessibilityLabel("inner")
                    .onContinuousHover([&](std::optional<QPointF> p) { locations.push_back(p); })
                    .onHover([&](bool on) { log << (on ? "inner+" : "inner-"); })
                    .padding(10)
                    .contentShape(Rectangle())
                    .onHover([&](bool on) { log << (on ? "outer+" : "outer-"); }),
                box("elsewhere", 50, 50)});
    });
    const QRectF inner = shown.element("inner").frame();
    shown.driver.hover(inner.topLeft() - QPointF(5, 5)); // in the padding
    shown.driver.hover(inner.topLeft() + QPointF(30, 40));
    shown.driver.hover(inner.topLeft() + QPointF(31, 40)); // moving inside enters nothing new
    shown.driver.hover(shown.at("elsewhere"));
    shown.driver.hover(inner.center());
    shown.driver.leave();
    EXPECT_EQ(log, QStringList({"outer+", "inner+", "inner-", "outer-", "outer+", "inner+", "inner-", "outer-"}));
    ASSERT_GE(locations.size(), 4u);
    EXPECT_EQ(locations[0], QPointF(30, 40));
    EXPECT_EQ(locations[1], QPointF(31, 40));
    EXPECT_EQ(locations[2], std::nullopt);
    EXPECT_EQ(locations.back(), std::nullopt);
}

TEST(Input, WheelAndTouchpadScrollTheScrollViewOfTheirAxis)
{
    const auto rows = [](const QString& prefix, Axis axis) {
        ViewList items;
        for (int i = 0; i < 20; ++i) {
            items.push_back(box(prefix + QString::number(i), 40, 40).id(prefix + QString::number(i)));
        }
        return axis == Axis::vertical ? VStack(0, std::move(items)) : HStack(0, std::move(items));
    };
    Shown shown([&] {
        return HStack(0,
            {ScrollView(Axis::vertical, rows("v", Axis::vertical)).frame(60, 200).accessibilityLabel("vertical"),
                ScrollView(Axis::horizontal, rows("h", Axis::horizontal))
                    .frame(200, 60)
                    .accessibilityLabel("horizontal")});
    });
    const auto offsetOf = [&](const QString& label) {
        const Element* scroll = shown.element(label).find([](const Element& e) { return scrollOffset(e).has_value(); });
        return scroll ? scrollOffset(*scroll)->offset.get() : -1.0;
    };
    struct Case {
        const char* name;
        const char* where;
        QPointF pixels;
        double vertical, horizontal; // offsets afterwards
    };
    const std::vector<Case> cases = {
        {"down on the vertical list", "vertical", QPointF(0, -100), 100, 0},
        {"sideways on the vertical list does nothing", "vertical", QPointF(-50, 0), 100, 0},
        {"sideways on the horizontal list", "horizontal", QPointF(-70, 0), 100, 70},
        {"far past the end stops at the end", "vertical", QPointF(0, -5000), 600, 70},
        {"far back stops at the start", "horizontal", QPointF(5000, 0), 600, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.driver.scroll(shown.at(c.where), c.pixels);
        EXPECT_DOUBLE_EQ(offsetOf("vertical"), c.vertical);
        EXPECT_DOUBLE_EQ(offsetOf("horizontal"), c.horizontal);
    }
    ASSERT_TRUE(scrollTo(shown.driver.root(), "v7"));
    shown.driver.wait(0);
    EXPECT_DOUBLE_EQ(offsetOf("vertical"), 7 * 40);
    EXPECT_DOUBLE_EQ(shown.element("v7").frame().top(), shown.element("vertical").frame().top());
    EXPECT_FALSE(scrollTo(shown.driver.root(), "nothing"));
}

TEST(Input, TheWheelOverEmptySpaceScrollsTheInnermostScrollViewWhoseFrameHoldsThePointer)
{
    const auto rows = [](const QString& prefix, Axis axis, int count) {
        ViewList items;
        for (int i = 0; i < count; ++i) {
            items.push_back(box(prefix + QString::number(i), 40, 40).id(prefix + QString::number(i)));
        }
        // Wide gaps, and nothing beside the rows: most of the page is empty space.
        return axis == Axis::vertical ? VStack(40, HorizontalAlignment::leading, std::move(items))
                                      : HStack(40, std::move(items));
    };
    Shown shown([&] {
        return ScrollView(Axis::vertical,
            VStack(0, HorizontalAlignment::leading,
                {ScrollView(Axis::horizontal, rows("h", Axis::horizontal, 10))
                        .frame(250, 60)
                        .accessibilityLabel("inner"),
                    rows("v", Axis::vertical, 20)}))
            .frame(300, 200)
            .accessibilityLabel("outer");
    });
    const auto offsetOf = [&](const QString& label) {
        const Element* scroll = shown.element(label).find([](const Element& e) { return scrollOffset(e).has_value(); });
        return scroll ? scrollOffset(*scroll)->offset.get() : -1.0;
    };
    const QRectF inner = shown.element("inner").frame();
    const QPointF besideRows(200, 150); // right of the rows, below the inner list
    const QPointF betweenInnerItems(inner.left() + 60, inner.center().y()); // the gap after the first item
    ASSERT_EQ(shown.driver.root().hitTest(besideRows), nullptr) << "no view is there";
    ASSERT_EQ(shown.driver.root().hitTest(betweenInnerItems), nullptr);

    struct Case {
        const char* name;
        QPointF at, pixels;
        double outer, inner; // offsets afterwards
    };
    const std::vector<Case> cases = {
        {"sideways in a gap of the inner list scrolls it", betweenInnerItems, QPointF(-30, 0), 0, 30},
        {"down over the inner list, which only scrolls sideways, scrolls the page", inner.center(), QPointF(0, -20), 20,
            30},
        {"down beside the rows scrolls the page", besideRows, QPointF(0, -50), 70, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.driver.scroll(c.at, c.pixels);
        EXPECT_DOUBLE_EQ(offsetOf("outer"), c.outer);
        EXPECT_DOUBLE_EQ(offsetOf("inner"), c.inner);
    }
}

TEST(Input, KeyHandlersConsumeTheirKeysAndPassOthersOn)
{
    QStringList log;
    Shown shown([&] {
        return VStack(0,
            {Text("list")
                    .onKeyPress(Qt::Key_Up,
                        [&] {
                            log << "up";
                            return KeyPressResult::handled;
                        })
                    .onKeyPress(Qt::Key_Down,
                        [&] {
                            log << "down";
                            return KeyPressResult::handled;
                        })
                    .onKeyPress(Qt::Key_Escape,
                        [&] {
                            log << "escape ignored";
                            return KeyPressResult::ignored;
                        }),
                Text("panel").onKeyPress([&](const KeyPress& k) {
                    if (k.key == Qt::Key_Escape || k.key == Qt::Key_Return) {
                        log << (k.key == Qt::Key_Escape ? "escape" : "return");
                        return KeyPressResult::handled;
                    }
                    return KeyPressResult::ignored;
                })});
    });
    shown.driver.pressKey(Qt::Key_Up);
    shown.driver.pressKey(Qt::Key_Down);
    shown.driver.pressKey(Qt::Key_Escape);
    shown.driver.pressKey(Qt::Key_Enter, Qt::KeypadModifier); // the keypad's Enter is Return
    shown.driver.pressKey(Qt::Key_Left);
    EXPECT_EQ(log, QStringList({"up", "down", "escape ignored", "escape", "return"}));
}

TEST(Input, KeyboardShortcutsPressEnabledButtons)
{
    QStringList log;
    auto saveEnabled = observed(true);
    Shown shown([&] {
        return HStack(8,
            {Button("Done", [&] { log << "default"; }).keyboardShortcut(QKeySequence(Qt::Key_Return)),
                Button("Save", [&] { log << "save"; })
                    .keyboardShortcut(QKeySequence(Qt::CTRL | Qt::Key_S))
                    .disabled(!saveEnabled->get()),
                Button("Send", [&] { log << "send"; }).keyboardShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return))});
    });
    shown.driver.pressKey(Qt::Key_Return);
    shown.driver.pressKey(Qt::Key_S, Qt::ControlModifier);
    shown.driver.pressKey(Qt::Key_Return, Qt::ControlModifier);
    shown.driver.pressKey(Qt::Key_S); // no modifier: not the shortcut
    saveEnabled->set(false);
    shown.driver.wait(0);
    shown.driver.pressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList({"default", "save", "send"}));
}

TEST(Input, HoverFollowsViewsThatMoveUnderAStillPointer)
{
    QStringList log;
    auto shifted = observed(false);
    Shown shown([&] {
        return HStack(0,
            {Spacer().frame(shifted->get() ? 100 : 0, 10),
                box("moving", 60, 60).onHover([&](bool on) { log << (on ? "in" : "out"); }), Spacer()});
    });
    const QPointF rest = shown.element("moving").frame().topLeft() + QPointF(130, 30); // right of it, for now
    shown.driver.wait(50); // the window takes its place on the desktop before the pointer comes
    shown.driver.hover(rest);
    EXPECT_TRUE(log.isEmpty());
    shifted->set(true); // the view moves under the pointer
    EXPECT_TRUE(waitUntil([&] { return log == QStringList({"in"}); }, 2000)) << log.join(",").toStdString();
    shifted->set(false); // and away again
    EXPECT_TRUE(waitUntil([&] { return log == QStringList({"in", "out"}); }, 2000)) << log.join(",").toStdString();
}

TEST(Input, HoverFollowsWhereThePointerIsWhenItEntersAndWhenTheWindowMovesUnderIt)
{
    QStringList log;
    Shown shown([&] {
        return HStack(0, {box("target", 60, 60).onHover([&](bool on) { log << (on ? "in" : "out"); }), Spacer()});
    });
    const auto enter = [&](QPointF local) {
        QEnterEvent event(local, local, shown.view.mapToGlobal(local));
        QCoreApplication::sendEvent(&shown.view, &event);
        shown.driver.wait(0);
    };
    shown.driver.wait(50); // the window takes its place on the desktop before the pointer comes
    const QPointF over = shown.at("target");
    const QPointF global = shown.view.mapToGlobal(over);

    // Arriving without moving: the first thing a person does with a panel.
    enter(over);
    EXPECT_EQ(log, QStringList({"in"}));
    // A window changing shape under the pointer is left and entered again at once.
    shown.driver.leave();
    enter(over);
    EXPECT_EQ(log, QStringList({"in", "out", "in"}));

    // The window moves under the resting pointer: another part of it is under the pointer now.
    shown.view.move(shown.view.pos() + QPoint(-150, 0));
    EXPECT_TRUE(waitUntil([&] { return log.size() == 4; }, 2000)) << log.join(",").toStdString();
    EXPECT_EQ(log.last(), "out");
    EXPECT_TRUE(shown.view.rect().contains(shown.view.mapFromGlobal(global).toPoint())) << "still inside the window";
    shown.view.move(shown.view.pos() + QPoint(150, 0));
    EXPECT_TRUE(waitUntil([&] { return log.size() == 5; }, 2000)) << log.join(",").toStdString();
    EXPECT_EQ(log.last(), "in");

    // Shrunk away from under the pointer, it forgets the pointer until it comes back.
    shown.view.resize(20, 20);
    EXPECT_TRUE(waitUntil([&] { return log.size() == 6; }, 2000)) << log.join(",").toStdString();
    EXPECT_EQ(log.last(), "out");
    shown.view.resize(300, 200);
    shown.driver.wait(50);
    EXPECT_EQ(log.size(), 6);
}

TEST(Input, AMenuOpenedOverAViewKeepsItHoveredUntilItClosesWithThePointerElsewhere)
{
    QStringList log;
    Shown shown([&] {
        return VStack(0,
            {box("row", 200, 40).contextMenu({{"Copy", [] {}}}).onHover([&](bool on) { log << (on ? "in" : "out"); }),
                Spacer()});
    });
    shown.driver.hover(shown.at("row"));
    EXPECT_EQ(shown.view.openedWindow(), nullptr);
    shown.driver.secondaryTap(shown.at("row"));
    QMenu* menu = shown.view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shown.view.openedWindow(), menu);
    // The menu takes the pointer: the view it came from is left, but stays hovered.
    shown.driver.leave();
    EXPECT_EQ(log, QStringList({"in"}));

    QCursor::setPos(shown.view.mapToGlobal(QPoint(-50, -50)));
    menu->close();
    EXPECT_TRUE(waitUntil([&] { return log == QStringList({"in", "out"}); }, 2000)) << log.join(",").toStdString();
    EXPECT_EQ(shown.view.openedWindow(), nullptr);
}

// Once the last window opened from the view closes, the view says so, once: a dialog that one of
// a menu's items asked for takes the menu's place until it closes too.
TEST(Input, TheLastOpenedWindowClosingIsAnnouncedOnce)
{
    Shown shown([] { return box("row", 200, 40).contextMenu({{"Copy", [] {}}}); });
    int announced = 0;
    QObject::connect(&shown.view, &HostingView::openedWindowsClosed, [&] { ++announced; });
    shown.driver.secondaryTap(shown.at("row"));
    QMenu* menu = shown.view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QWidget dialog(&shown.view, Qt::Dialog);
    dialog.show();
    menu->close();
    shown.driver.wait(100);
    EXPECT_EQ(announced, 0) << "the dialog is still up";

    dialog.close();
    EXPECT_TRUE(waitUntil([&] { return announced == 1; }, 2000));
    shown.driver.wait(100);
    EXPECT_EQ(announced, 1);
}

TEST(Input, TheSecondaryButtonOpensTheContextMenuOfTheViewUnderIt)
{
    QStringList chosen;
    Shown shown([&] {
        return VStack(0,
            {box("row", 200, 40)
                    .contextMenu({{"Copy", [&] { chosen << "copy"; }}, MenuItem::divider(),
                        {"Delete", [&] { chosen << "delete"; }, ButtonRole::destructive}})
                    .onTapGesture([&] { chosen << "tap"; }),
                box("plain", 200, 40),
                box("off", 200, 40).contextMenu({{"Never", [&] { chosen << "never"; }}}).disabled(true)});
    });
    shown.driver.secondaryTap(shown.at("plain"));
    shown.driver.secondaryTap(shown.at("off"));
    EXPECT_EQ(shown.view.findChild<QMenu*>(), nullptr) << "no menu where none is attached or enabled";

    shown.driver.secondaryTap(shown.at("row"));
    QMenu* menu = shown.view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->geometry().contains(shown.view.mapToGlobal(shown.at("row").toPoint()) + QPoint(1, 1)))
        << "it opens at the pointer";
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Copy");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->property("destructive").toBool());
    actions[0]->trigger();
    menu->close();
    EXPECT_EQ(chosen, QStringList({"copy"})) << "the secondary button is no tap";
}

TEST(Input, ADrivenClickWhosePressClosesTheWindowEndsThere)
{
    // A window that closes and deletes itself on any press, as a panel dismissed by a click does.
    struct ClosesOnPress : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::MouseButtonPress) {
                return false;
            }
            delete watched;
            return true;
        }
    };
    const std::vector<std::pair<const char*, std::function<void(ViewDriver&, QPointF)>>> clicks = {
        {"tap", [](ViewDriver& driver, QPointF at) { driver.tap(at); }},
        {"secondary tap", [](ViewDriver& driver, QPointF at) { driver.secondaryTap(at); }},
    };
    for (const auto& [name, click] : clicks) {
        SCOPED_TRACE(name);
        ClosesOnPress closer;
        auto* view = new HostingView([] { return box("row", 200, 40); });
        QPointer<HostingView> alive(view);
        view->resize(300, 200);
        view->show();
        view->layoutNow();
        view->installEventFilter(&closer);
        ViewDriver driver(*view);
        click(driver, driver.find("row")->frame().center());
        EXPECT_TRUE(alive.isNull());
    }
}

TEST(Input, TheMenuKeyOpensTheContextMenuOfTheFocusedControl)
{
    QStringList chosen;
    Shown shown([&] {
        return HStack(8,
            {Button("Plain", [] {}).accessibilityLabel("plain"),
                Button("Note", [] {}).accessibilityLabel("note").contextMenu({{"Pin", [&] { chosen << "pin"; }}})});
    });
    shown.view.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return shown.view.isActiveWindow(); }, 3000));
    shown.view.setFocus(Qt::OtherFocusReason);
    const auto menuKey = [&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), shown.view.mapToGlobal(QPoint(0, 0)));
        QCoreApplication::sendEvent(&shown.view, &event);
        return shown.view.findChild<QMenu*>();
    };
    shown.driver.pressKey(Qt::Key_Tab); // Plain
    EXPECT_EQ(menuKey(), nullptr);
    shown.driver.pressKey(Qt::Key_Tab); // Note
    QMenu* menu = menuKey();
    ASSERT_NE(menu, nullptr);
    const QRectF note = shown.element("note").frame();
    EXPECT_EQ(menu->pos(), shown.view.mapToGlobal(note.bottomLeft().toPoint())) << "it opens below the control";
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_EQ(chosen, QStringList({"pin"}));
}
