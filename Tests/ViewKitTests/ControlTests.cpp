// Controls used through the hosting view: drawn ones through taps, hosted ones through
// their native widgets.
#include "InteractionTesting.h"

#include "ViewKit/Alert.h"
#include "ViewKit/Button.h"
#include "ViewKit/DatePicker.h"
#include "ViewKit/Menu.h"
#include "ViewKit/Picker.h"
#include "ViewKit/ProgressView.h"
#include "ViewKit/TextField.h"
#include "ViewKit/Toggle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimeEdit>

using namespace viewkit;
using namespace viewkit::test;

namespace {

// A style that shows the state it was given, so tests can read it back.
View stateStyle(const ButtonStyleConfiguration& c) {
    const QString state = QStringLiteral("%1%2%3").arg(c.isPressed ? "pressed " : "", c.isHovered ? "hovered " : "",
                                                        c.isEnabled ? "enabled" : "disabled");
    return c.label.frame(80, 30).accessibilityValue(state);
}

QString valueOf(Shown& shown, const QString& label) {
    const Element* e = shown.driver.find(label);
    if (!e) {
        return QStringLiteral("<missing>");
    }
    const Element* valued = e->find([](const Element& c) { return !c.info.accessibilityValue.isEmpty(); });
    return valued ? valued->info.accessibilityValue : QString();
}

}  // namespace

TEST(Controls, ButtonStylesSeePressedHoveredAndEnabledState) {
    int pressed = 0;
    auto enabled = observed(true);
    Shown shown([&] {
        return Button(Text("Go").accessibilityLabel("go"), [&] { ++pressed; })
            .buttonStyle(stateStyle)
            .disabled(!enabled->get())
            .accessibilityLabel("button");
    });
    EXPECT_EQ(valueOf(shown, "button"), "enabled");
    shown.driver.hover(shown.at("go"));
    EXPECT_EQ(valueOf(shown, "button"), "hovered enabled");
    shown.driver.press(shown.at("go"));
    EXPECT_EQ(valueOf(shown, "button"), "pressed hovered enabled");
    shown.driver.release(shown.at("go"));
    EXPECT_EQ(valueOf(shown, "button"), "hovered enabled");
    EXPECT_EQ(pressed, 1);
    shown.driver.leave();
    EXPECT_EQ(valueOf(shown, "button"), "enabled");

    // Disabled through the environment: the style is told, and taps do nothing.
    enabled->set(false);
    shown.driver.wait(0);
    EXPECT_EQ(valueOf(shown, "button"), "disabled");
    shown.driver.tap(shown.at("go"));
    EXPECT_EQ(pressed, 1);
}

TEST(Controls, ToggleAndSegmentedPickerChangeTheirBindings) {
    auto on = observed(false);
    auto period = observed(QStringLiteral("week"));
    Shown shown([&] {
        return VStack(10, {Toggle("Sounds", bindingTo(on)).accessibilityLabel("toggle"),
                           Picker<QString>({{"Day", "day"}, {"Week", "week"}, {"Month", "month"}}, bindingTo(period))});
    });
    EXPECT_EQ(valueOf(shown, "toggle"), "off");
    shown.driver.tap(shown.at("toggle"));
    EXPECT_TRUE(on->get());
    EXPECT_EQ(valueOf(shown, "toggle"), "on");

    const auto selected = [&] {
        const Element* e = shown.driver.root().find([](const Element& c) { return c.info.accessibilityValue == "selected"; });
        const Element* text = e ? e->find([](const Element& c) { return !c.info.text.isEmpty(); }) : nullptr;
        return text ? text->info.text : QString();
    };
    EXPECT_EQ(selected(), "Week");
    shown.driver.tap(shown.at("Month"));
    EXPECT_EQ(period->get(), "month");
    EXPECT_EQ(selected(), "Month");
    period->set("day");  // changed elsewhere
    shown.driver.wait(0);
    EXPECT_EQ(selected(), "Day");
}

TEST(Controls, PopUpPickerIsAComboBoxOfTheTaggedOptions) {
    auto minutes = observed(15);
    Shown shown([&] {
        return Picker<int>({{"5 minutes", 5}, {"15 minutes", 15}, {"1 hour", 60}}, bindingTo(minutes), PickerStyle::popUp)
            .accessibilityLabel("picker");
    });
    auto* box = qobject_cast<QComboBox*>(shown.view.hostedWidget(shown.element("picker")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "15 minutes");
    box->setCurrentIndex(2);
    emit box->activated(2);  // what choosing from the list sends
    shown.driver.wait(0);
    EXPECT_EQ(minutes->get(), 60);
}

TEST(Controls, PullDownMenuListsItemsDividersAndDestructiveItems) {
    QStringList chosen;
    Shown shown([&] {
        return Menu(Text("More").accessibilityLabel("more"),
                    {{"Rename", [&] { chosen << "rename"; }},
                     MenuItem::divider(),
                     {"Delete", [&] { chosen << "delete"; }, ButtonRole::destructive}});
    });
    shown.driver.tap(shown.at("more"));
    QMenu* menu = shown.view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Rename");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->property("destructive").toBool());
    EXPECT_FALSE(actions[0]->property("destructive").toBool());
    actions[2]->trigger();
    EXPECT_EQ(chosen, QStringList({"delete"}));
    menu->close();
}

TEST(Controls, TextFieldsEditTheirBindingAndSubmitOnReturn) {
    auto name = observed(QStringLiteral("Ann"));
    auto secret = observed(QString());
    int submitted = 0;
    Shown shown([&] {
        return VStack(8, {TextField("Name", bindingTo(name), [&] { ++submitted; }).accessibilityLabel("name"),
                          SecureField("Key", bindingTo(secret)).accessibilityLabel("key")});
    });
    auto* field = qobject_cast<QLineEdit*>(shown.view.hostedWidget(shown.element("name")));
    auto* key = qobject_cast<QLineEdit*>(shown.view.hostedWidget(shown.element("key")));
    ASSERT_TRUE(field && key);
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(field->placeholderText(), "Name");
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);

    field->setCursorPosition(3);
    shown.driver.type(shown.element("name"), "ie");
    EXPECT_EQ(name->get(), "Annie");
    shown.driver.type(shown.element("key"), "s3cr3t");
    EXPECT_EQ(secret->get(), "s3cr3t");

    name->set("Bo");  // a model change reaches the field
    shown.driver.wait(0);
    EXPECT_EQ(field->text(), "Bo");

}

TEST(Controls, ReturnInAFieldThatSubmitsDoesNotAlsoPressTheDefaultButton) {
    QStringList log;
    Shown shown([&] {
        return VStack(8, {TextField("Search", Binding<QString>::constant({}), [&] { log << "submit"; }).accessibilityLabel("submitting"),
                          TextField("Title", Binding<QString>::constant({})).accessibilityLabel("plain"),
                          Button("Save", [&] { log << "save"; }).keyboardShortcut(QKeySequence(Qt::Key_Return))});
    });
    shown.view.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return shown.view.isActiveWindow(); }, 3000));
    shown.view.hostedWidget(shown.element("submitting"))->setFocus();
    shown.driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"submit"}));
    shown.view.hostedWidget(shown.element("plain"))->setFocus();
    shown.driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"submit", "save"})) << "a field without a submit action leaves Return to the window";
}

TEST(Controls, HostedWidgetsFollowTheirViewsAndGoWithThem) {
    auto wide = observed(false);
    auto present = observed(true);
    Shown shown([&] {
        return VStack(0, {Spacer().frame(std::nullopt, wide->get() ? 60 : 20),
                          present->get() ? TextField("Note", Binding<QString>::constant({})).frame(wide->get() ? 200 : 100, 24).accessibilityLabel("field")
                                         : EmptyView()});
    });
    const auto fieldFrame = [&] { return shown.element("field").findKind("TextField")->frame(); };
    QPointer<QWidget> widget = shown.view.hostedWidget(shown.element("field"));
    ASSERT_TRUE(widget);
    EXPECT_EQ(QRectF(widget->geometry()), fieldFrame());
    wide->set(true);
    shown.driver.wait(0);
    EXPECT_EQ(shown.view.hostedWidget(shown.element("field")), widget.data()) << "the same widget, moved";
    EXPECT_EQ(QRectF(widget->geometry()), fieldFrame());
    EXPECT_EQ(widget->width(), 200);
    present->set(false);
    shown.driver.wait(0);
    EXPECT_TRUE(widget.isNull());
}

TEST(Controls, TextEditorShowsItsPlaceholderOnlyWhileEmptyAndTakesClicksThroughIt) {
    auto text = observed(QString());
    Shown shown([&] { return TextEditor(bindingTo(text), "Write something").lineSpacing(6).frame(200, 100).accessibilityLabel("editor"); });
    auto* editor = qobject_cast<QPlainTextEdit*>(shown.view.hostedWidget(shown.element("editor")));
    ASSERT_NE(editor, nullptr);
    const Element* placeholder = shown.driver.find("Write something");
    ASSERT_NE(placeholder, nullptr);
    const Element* hit = shown.driver.root().hitTest(placeholder->frame().center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->node().kind(), "TextEditor") << "clicks on the placeholder reach the editor";
    EXPECT_EQ(editor->document()->firstBlock().blockFormat().lineHeight(), 6);

    shown.driver.type(shown.element("editor"), "Hi");
    EXPECT_EQ(text->get(), "Hi");
    EXPECT_EQ(shown.driver.find("Write something"), nullptr);
    EXPECT_EQ(shown.view.hostedWidget(shown.element("editor")), editor) << "typing keeps the editor";
}

TEST(Controls, DateAndTimePickersEditTheirBindingsWithinLimits) {
    const QDate today(2026, 3, 10);
    auto day = observed(QDate(2026, 3, 1));
    auto time = observed(QTime(9, 30, 45));
    Shown shown([&] {
        return VStack(8, {DatePicker(bindingTo(day), today).accessibilityLabel("date"), HourMinutePicker(bindingTo(time)).accessibilityLabel("time")});
    });
    auto* dateEdit = qobject_cast<QDateEdit*>(shown.view.hostedWidget(shown.element("date")));
    auto* timeEdit = qobject_cast<QTimeEdit*>(shown.view.hostedWidget(shown.element("time")));
    ASSERT_TRUE(dateEdit && timeEdit);
    EXPECT_EQ(dateEdit->maximumDate(), today);
    dateEdit->setDate(QDate(2026, 12, 24));  // past the maximum: held at it
    EXPECT_EQ(day->get(), today);
    EXPECT_EQ(timeEdit->displayFormat(), "HH:mm");
    EXPECT_EQ(timeEdit->time(), QTime(9, 30));
    timeEdit->setTime(QTime(17, 5));
    EXPECT_EQ(time->get(), QTime(17, 5));
}

TEST(Controls, SpinnerTurnsWhileShown) {
    Shown shown([] { return ProgressView(); });
    const QImage first = shown.view.grab().toImage();
    shown.driver.wait(250);
    EXPECT_NE(shown.view.grab().toImage(), first);
}

TEST(Controls, AlertShowsWhilePresentedAndRunsTheChosenAction) {
    auto presented = observed(false);
    QStringList log;
    Shown shown([&] {
        return confirmationDialog(Text("content"), "Delete all notes?", bindingTo(presented),
                                  {{"Delete", [&] { log << "delete"; }, ButtonRole::destructive}, {"Cancel", {}, ButtonRole::cancel}},
                                  "This cannot be undone.");
    });
    EXPECT_EQ(shown.view.findChild<QMessageBox*>(), nullptr);
    presented->set(true);
    shown.driver.wait(0);
    auto* box = shown.view.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Delete all notes?");
    EXPECT_EQ(box->informativeText(), "This cannot be undone.");
    QAbstractButton* destructive = nullptr;
    for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == QMessageBox::DestructiveRole) {
            destructive = b;
        }
    }
    ASSERT_NE(destructive, nullptr);
    EXPECT_EQ(destructive->text(), "Delete");
    destructive->click();
    shown.driver.wait(0);
    EXPECT_EQ(log, QStringList({"delete"}));
    EXPECT_FALSE(presented->get());
    EXPECT_TRUE(waitUntil([&] { return shown.view.findChild<QMessageBox*>() == nullptr; }));
}

TEST(Controls, HelpTextIsTheTooltipOfTheViewUnderThePointer) {
    Shown shown([] { return HStack(0, {box("a", 50, 50).help("Pause recording"), box("b", 50, 50)}); });
    EXPECT_EQ(shown.view.helpAt(shown.at("a")), "Pause recording");
    EXPECT_EQ(shown.view.helpAt(shown.at("b")), "");
}
