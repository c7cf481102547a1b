// Keyboard focus of hosted fields, bound both ways to view state.
#include "InteractionTesting.h"

#include "ViewKit/TextField.h"

#include <QApplication>
#include <QLineEdit>

using namespace viewkit;
using namespace viewkit::test;

namespace {

bool activate(QWidget& window) {
    window.activateWindow();
    return waitUntil([&] { return window.isActiveWindow(); }, 3000);
}

}  // namespace

TEST(Focus, AFocusBindingMovesKeyboardFocusAndFollowsTheUser) {
    auto nameFocused = observed(false);
    auto noteFocused = observed(false);
    Shown shown([&] {
        return VStack(8, {TextField("Name", Binding<QString>::constant({})).focused(bindingTo(nameFocused)).accessibilityLabel("name"),
                          TextField("Note", Binding<QString>::constant({})).focused(bindingTo(noteFocused)).accessibilityLabel("note")});
    });
    ASSERT_TRUE(activate(shown.view));
    QWidget* name = shown.view.hostedWidget(shown.element("name"));
    QWidget* note = shown.view.hostedWidget(shown.element("note"));
    ASSERT_TRUE(name && note);

    nameFocused->set(true);  // programmatic focus
    shown.driver.wait(0);
    EXPECT_TRUE(waitUntil([&] { return name->hasFocus(); }, 2000));

    note->setFocus(Qt::MouseFocusReason);  // the user clicks into the other field
    EXPECT_TRUE(waitUntil([&] { return noteFocused->get() && !nameFocused->get(); }, 2000));

    shown.view.setFocus(Qt::MouseFocusReason);  // and away from both
    EXPECT_TRUE(waitUntil([&] { return !noteFocused->get() && !nameFocused->get(); }, 2000));
}

TEST(Focus, AFieldThatAsksForFocusGetsItWhenItsWindowBecomesKey) {
    auto focused = observed(true);
    HostingView first([] { return Text("other window"); });
    first.resize(100, 50);
    first.show();
    ASSERT_TRUE(activate(first));

    Shown shown([&] { return TextField("Search", Binding<QString>::constant({})).focused(bindingTo(focused)).accessibilityLabel("search"); });
    QWidget* field = shown.view.hostedWidget(shown.element("search"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(activate(shown.view));
    EXPECT_TRUE(waitUntil([&] { return field->hasFocus(); }, 2000));
    EXPECT_TRUE(focused->get());
}

TEST(Focus, KeysGoToTheFocusedViewAndItsAncestorsFirst) {
    QStringList log;
    auto listFocused = observed(true);
    Shown shown([&] {
        return VStack(0, {Text("list")
                              .focused(bindingTo(listFocused))
                              .onKeyPress(Qt::Key_Down, [&] { log << "list"; return KeyPressResult::handled; }),
                          Text("other").onKeyPress(Qt::Key_Down, [&] { log << "other"; return KeyPressResult::handled; })})
            .onKeyPress(Qt::Key_Escape, [&] { log << "outer"; return KeyPressResult::handled; });
    });
    ASSERT_TRUE(activate(shown.view));
    shown.driver.pressKey(Qt::Key_Down);
    shown.driver.pressKey(Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({"list", "outer"}));
}
