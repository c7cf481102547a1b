// Controls used through the hosting view: drawn ones through taps, hosted ones through
// their native widgets.
#include "InteractionTesting.h"

#include "ViewKit/Alert.h"
#include "ViewKit/Button.h"
#include "ViewKit/DatePicker.h"
#include "ViewKit/Menu.h"
#include "ViewKit/Picker.h"
#include "ViewKit/PopUpSize.h"
#include "ViewKit/ProgressView.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/TextField.h"
#include "ViewKit/Toggle.h"

#include "Support/ChildProcess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimeEdit>

using namespace viewkit;
using namespace viewkit::test;

namespace {

// A style that shows the state it was given, so tests can read it back.
View stateStyle(const ButtonStyleConfiguration& c)
{
    const QString state = QStringLiteral("%1%2%3").arg(
        c.isPressed ? "pressed " : "", c.isHovered ? "hovered " : "", c.isEnabled ? "enabled" : "disabled");
    return c.label.frame(80, 30).accessibilityValue(state);
}

QString valueOf(Shown& shown, const QString& label)
{
    const Element* e = shown.driver.find(label);
    if (!e) {
        return QStringLiteral("<missing>");
    }
    const Element* valued = e->find([](const Element& c) { return !c.info->accessibilityValue.isEmpty(); });
    return valued ? valued->info->accessibilityValue : QString();
}

} // namespace

TEST(Controls, ButtonStylesSeePressedHoveredAndEnabledState)
{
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

TEST(Controls, ToggleAndSegmentedPickerChangeTheirBindings)
{
    auto on = observed(false);
    auto period = observed(QStringLiteral("week"));
    Shown shown([&] {
        return VStack(10,
            {Toggle("Sounds", bindingTo(on)).accessibilityLabel("toggle"),
                Picker<QString>({{"Day", "day"}, {"Week", "week"}, {"Month", "month"}}, bindingTo(period))});
    });
    EXPECT_EQ(valueOf(shown, "toggle"), "off");
    shown.driver.tap(shown.at("toggle"));
    EXPECT_TRUE(on->get());
    EXPECT_EQ(valueOf(shown, "toggle"), "on");

    const auto selected = [&] {
        const Element* e
            = shown.driver.root().find([](const Element& c) { return c.info->accessibilityValue == "selected"; });
        const Element* text = e ? e->find([](const Element& c) { return !c.info.text.isEmpty(); }) : nullptr;
        return text ? text->info.text : QString();
    };
    EXPECT_EQ(selected(), "Week");
    shown.driver.tap(shown.at("Month"));
    EXPECT_EQ(period->get(), "month");
    EXPECT_EQ(selected(), "Month");
    period->set("day"); // changed elsewhere
    shown.driver.wait(0);
    EXPECT_EQ(selected(), "Day");
}

TEST(Controls, PopUpPickerIsAComboBoxOfTheTaggedOptions)
{
    auto minutes = observed(15);
    Shown shown([&] {
        return Picker<int>(
            {{"5 minutes", 5}, {"15 minutes", 15}, {"1 hour", 60}}, bindingTo(minutes), PickerStyle::popUp)
            .accessibilityLabel("picker");
    });
    auto* box = qobject_cast<QComboBox*>(shown.view.hostedWidget(shown.element("picker")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "15 minutes");
    box->setCurrentIndex(2);
    emit box->activated(2); // what choosing from the list sends
    shown.driver.wait(0);
    EXPECT_EQ(minutes->get(), 60);
}

TEST(Controls, PullDownMenuListsItemsDividersAndDestructiveItems)
{
    QStringList chosen;
    Shown shown([&] {
        return Menu(Text("More").accessibilityLabel("more"),
            {{"Rename", [&] { chosen << "rename"; }}, MenuItem::divider(),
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

TEST(Controls, TextFieldsEditTheirBindingAndSubmitOnReturn)
{
    auto name = observed(QStringLiteral("Ann"));
    auto secret = observed(QString());
    int submitted = 0;
    Shown shown([&] {
        return VStack(8,
            {TextField("Name", bindingTo(name), [&] { ++submitted; }).accessibilityLabel("name"),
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

    name->set("Bo"); // a model change reaches the field
    shown.driver.wait(0);
    EXPECT_EQ(field->text(), "Bo");
}

TEST(Controls, ReturnInAFieldThatSubmitsDoesNotAlsoPressTheDefaultButton)
{
    QStringList log;
    Shown shown([&] {
        return VStack(8,
            {TextField("Search", Binding<QString>::constant({}),
                 [&] {
                     log << "submit";
                 }).accessibilityLabel("submitting"),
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

TEST(Controls, HostedWidgetsFollowTheirViewsAndGoWithThem)
{
    auto wide = observed(false);
    auto present = observed(true);
    Shown shown([&] {
        return VStack(0,
            {Spacer().frame(std::nullopt, wide->get() ? 60 : 20),
                present->get() ? TextField("Note", Binding<QString>::constant({}))
                                     .frame(wide->get() ? 200 : 100, 24)
                                     .accessibilityLabel("field")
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

TEST(Controls, TextEditorShowsItsPlaceholderOnlyWhileEmptyAndTakesClicksThroughIt)
{
    auto text = observed(QString());
    Shown shown([&] {
        return TextEditor(bindingTo(text), "Write something")
            .lineSpacing(6)
            .frame(200, 100)
            .accessibilityLabel("editor");
    });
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

TEST(Controls, DateAndTimePickersEditTheirBindingsWithinLimits)
{
    const QDate today(2026, 3, 10);
    auto day = observed(QDate(2026, 3, 1));
    auto time = observed(QTime(9, 30, 45));
    Shown shown([&] {
        return VStack(8,
            {DatePicker(bindingTo(day), today).accessibilityLabel("date"),
                HourMinutePicker(bindingTo(time)).accessibilityLabel("time")});
    });
    auto* dateEdit = qobject_cast<QDateEdit*>(shown.view.hostedWidget(shown.element("date")));
    auto* timeEdit = qobject_cast<QTimeEdit*>(shown.view.hostedWidget(shown.element("time")));
    ASSERT_TRUE(dateEdit && timeEdit);
    EXPECT_EQ(dateEdit->maximumDate(), today);
    dateEdit->setDate(QDate(2026, 12, 24)); // past the maximum: held at it
    EXPECT_EQ(day->get(), today);
    EXPECT_EQ(timeEdit->displayFormat(), "HH:mm");
    EXPECT_EQ(timeEdit->time(), QTime(9, 30));
    timeEdit->setTime(QTime(17, 5));
    EXPECT_EQ(time->get(), QTime(17, 5));
}

TEST(Controls, SpinnerTurnsWhileShown)
{
    Shown shown([] { return ProgressView(); });
    const QImage first = shown.view.grab().toImage();
    shown.driver.wait(250);
    EXPECT_NE(shown.view.grab().toImage(), first);
}

TEST(Controls, AlertShowsWhilePresentedAndRunsTheChosenAction)
{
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

TEST(Controls, WindowsTheViewsOpenTakeTheColoursOfWhatOpenedThem)
{
    auto presented = observed(false);
    Shown shown(
        [&] {
            return confirmationDialog(
                VStack(8,
                    {Picker<int>({{"Ctrl+V Ctrl+V", 1}, {"Off", 0}}, Binding<int>::constant(1), PickerStyle::popUp)
                            .accessibilityLabel("picker"),
                        DatePicker(Binding<QDate>::constant(QDate(2024, 3, 5)), std::nullopt)
                            .accessibilityLabel("date"),
                        box("row", 100, 20).contextMenu({{"Copy", [] {}}})})
                    .colorScheme(ColorScheme::dark),
                "Erase all data?", bindingTo(presented),
                {{"Erase", {}, ButtonRole::destructive}, {"Cancel", {}, ButtonRole::cancel}});
        },
        QSize(300, 200));
    // The window's own colours, as a dark theme sets them.
    QPalette dark = shown.view.palette();
    dark.setColor(QPalette::Window, QColor(0x16, 0x16, 0x18));
    dark.setColor(QPalette::WindowText, QColor(0xF2, 0xF1, 0xF3));
    dark.setColor(QPalette::Button, QColor(0x22, 0x22, 0x26));
    shown.view.setPalette(dark);

    // A picker's list and a date field's calendar are windows of their own, in the field's colours.
    auto* picker = qobject_cast<QComboBox*>(shown.view.hostedWidget(shown.element("picker")));
    auto* date = qobject_cast<QDateEdit*>(shown.view.hostedWidget(shown.element("date")));
    ASSERT_TRUE(picker && date);
    QWidget* list = picker->view()->window();
    ASSERT_TRUE(list->isWindow());
    EXPECT_EQ(list->palette().color(QPalette::Base), picker->palette().color(QPalette::Base));
    EXPECT_LT(list->palette().color(QPalette::Base).lightness(), 80) << "no white list under a dark field";
    QCalendarWidget* calendar = date->calendarWidget();
    EXPECT_EQ(calendar->palette().color(QPalette::Base), date->palette().color(QPalette::Base));
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        EXPECT_EQ(calendar->weekdayTextFormat(day).foreground().color(), date->palette().color(QPalette::Text))
            << "weekends in the field's ink, not red";
    }

    // A context menu and a dialog take the colours of the window they open over.
    shown.driver.secondaryTap(shown.at("row"));
    auto* menu = shown.view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->palette().color(QPalette::Window), dark.color(QPalette::Window));
    menu->close();
    presented->set(true);
    shown.driver.wait(0);
    auto* dialog = shown.view.findChild<QMessageBox*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->palette().color(QPalette::Window), dark.color(QPalette::Window));
    EXPECT_EQ(dialog->palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
    // In the views' look: no stock question mark, the title bold in the views' font, buttons drawn
    // like the views' own.
    EXPECT_EQ(dialog->icon(), QMessageBox::NoIcon);
    auto* title = dialog->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Erase all data?");
    EXPECT_EQ(title->font().family(), Font::system(13).toQFont().family());
    EXPECT_GE(title->font().weight(), QFont::DemiBold);
    for (QAbstractButton* button : dialog->buttons()) {
        EXPECT_EQ(button->property("destructive").toBool(), button->text() == "Erase") << button->text().toStdString();
        EXPECT_FALSE(button->styleSheet().isEmpty()) << "drawn like the views' own buttons";
        EXPECT_EQ(button->palette().color(QPalette::Button), dark.color(QPalette::Button));
    }
    dialog->reject();
}

TEST(Controls, HelpTextIsTheTooltipOfTheViewUnderThePointer)
{
    Shown shown([] { return HStack(0, {box("a", 50, 50).help("Pause recording"), box("b", 50, 50)}); });
    EXPECT_EQ(shown.view.helpAt(shown.at("a")), "Pause recording");
    EXPECT_EQ(shown.view.helpAt(shown.at("b")), "");
}

TEST(Controls, HostedFieldsTakeTheViewsFontAndColoursAndSizeFromTheirContent)
{
    const auto shortLabels = std::vector<PickerOption<int>> {{"On", 1}, {"Off", 0}};
    const auto longLabels = std::vector<PickerOption<int>> {{"On", 1}, {"Only while a meeting is running", 0}};
    const QColor ink(0xD0, 0x30, 0x30);
    Shown shown(
        [&] {
            return VStack(8, HorizontalAlignment::leading,
                {HStack(0,
                     {Picker<int>(shortLabels, Binding<int>::constant(1), PickerStyle::popUp)
                             .accessibilityLabel("short"),
                         Spacer()}),
                    HStack(0,
                        {Picker<int>(longLabels, Binding<int>::constant(1), PickerStyle::popUp)
                                .accessibilityLabel("long"),
                            Spacer()}),
                    TextField("Small", Binding<QString>::constant({})).accessibilityLabel("small"),
                    TextField("Large", Binding<QString>::constant({}))
                        .font(Font::system(22))
                        .accessibilityLabel("large"),
                    TextField("Plain", Binding<QString>::constant({}))
                        .textFieldStyle(TextFieldStyle::plain)
                        .accessibilityLabel("plain")})
                .foregroundColor(Color(ink))
                .colorScheme(ColorScheme::dark);
        },
        QSize(400, 300));
    const auto widget = [&](const char* label) { return shown.view.hostedWidget(shown.element(label)); };
    const auto frame = [&](const char* label) { return widget(label)->geometry(); };

    // A pop-up picker is as wide as its longest label needs, not as wide as the row.
    auto* longBox = qobject_cast<QComboBox*>(widget("long"));
    ASSERT_TRUE(longBox);
    const double longest
        = QFontMetricsF(longBox->font()).horizontalAdvance(QStringLiteral("Only while a meeting is running"));
    EXPECT_GE(frame("long").width(), longest);
    EXPECT_LT(frame("long").width(), longest + 80);
    EXPECT_LT(frame("short").width(), frame("long").width() - 100);
    EXPECT_LT(frame("long").width(), 400);

    // Fields take the view's font (and its height), colours and appearance.
    EXPECT_EQ(widget("large")->font(), Font::system(22).toQFont());
    EXPECT_EQ(widget("small")->font(), Font::system(13).toQFont());
    EXPECT_GT(frame("large").height(), frame("small").height() + 5);
    EXPECT_EQ(widget("small")->palette().color(QPalette::Text), ink);
    EXPECT_LT(widget("small")->palette().color(QPalette::Base).lightness(), 80)
        << "a dark field in the dark appearance";
    EXPECT_EQ(widget("plain")->palette().color(QPalette::Base).alpha(), 0) << "a plain field shows what is behind it";
    EXPECT_LT(frame("plain").height(), frame("small").height()) << "no frame, less height";
    for (const char* label : {"short", "long", "small", "large", "plain"}) {
        EXPECT_TRUE(widget(label)->styleSheet().isEmpty()) << label;
    }
}

// A text field, a pop-up picker and a date field in both appearances, measured in the screen's
// device pixels: each a rounded box of the field colour, the date field's corners drawn exactly as
// the text field's, with nothing of its text area over them.
void expectRoundedFieldBoxes()
{
    const QColor behind(0x80, 0x20, 0x80);
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        Shown shown(
            [&] {
                return VStack(8, HorizontalAlignment::leading,
                    {TextField("Name", Binding<QString>::constant({}))
                            .frame(160, std::nullopt)
                            .accessibilityLabel("field"),
                        Picker<int>({{"Ctrl+V Ctrl+V", 1}, {"Off", 0}}, Binding<int>::constant(1), PickerStyle::popUp)
                            .accessibilityLabel("picker"),
                        DatePicker(Binding<QDate>::constant(QDate(2024, 3, 5)), std::nullopt)
                            .accessibilityLabel("date"),
                        Spacer()})
                    .padding(10)
                    .background(Color(behind))
                    .colorScheme(scheme);
            },
            QSize(300, 200));
        const QImage image = shown.view.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto device = [ratio](QPointF point) { return (point * ratio).toPoint(); };
        const auto frame = [&](const char* label) { return shown.view.hostedWidget(shown.element(label))->geometry(); };
        // The square of `points` at a corner of a box, its own pixels counted from that corner.
        const auto corner = [&](const char* label, bool bottom) {
            const QRect box = frame(label);
            const int side = int(5 * ratio);
            const QPoint start
                = device(bottom ? QPointF(box.left(), box.top() + box.height()) : QPointF(box.topLeft()));
            return image.copy(QRect(bottom ? start - QPoint(0, side) : start, QSize(side, side)));
        };
        for (const char* label : {"field", "picker", "date"}) {
            const QRect box = frame(label);
            EXPECT_EQ(image.pixelColor(device(box.topLeft())), behind)
                << label << ": a rounded corner, not a square one";
            const QColor inside = image.pixelColor(device(QPointF(box.center().x(), box.top() + 3)));
            if (scheme == ColorScheme::dark)
                EXPECT_LT(inside.lightness(), 80) << label;
            else
                EXPECT_GT(inside.lightness(), 230) << label;
        }
        for (const bool bottom : {false, true})
            EXPECT_EQ(corner("date", bottom), corner("field", bottom))
                << (bottom ? "lower" : "upper") << " left corner";
    }
}

TEST(Controls, FramedFieldsPopUpPickersAndDatePickersAreRoundedBoxesInTheSchemesFieldColour)
{
    expectRoundedFieldBoxes();
    // Again on a screen scaled by 2, where a square fill one point inside the corner shows.
    const testsupport::ThisTestRun scaled
        = testsupport::runThisTest("Controls.DISABLED_ScaledByTwoFieldsAreRoundedBoxes", {"QT_SCALE_FACTOR=2"});
    EXPECT_TRUE(scaled.passed) << scaled.log;
}

// Run as a peer with the screen scaled by 2.
TEST(Controls, DISABLED_ScaledByTwoFieldsAreRoundedBoxes)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2);
    expectRoundedFieldBoxes();
}

// A pop-up picker is sized without building a combo box; the size must be the one a real combo
// box of the same labels and font asks for, whatever the font, the labels or the screen's scale.
void expectPopUpSizesOfRealComboBoxes()
{
    const struct {
        Font font;
        QStringList labels;
    } cases[] = {
        {Font::system(13), {"On", "Off"}},
        {Font::system(13), {"On", "Only while a meeting is running"}},
        {Font::system(13), {}},
        {Font::system(13), {"", "x"}},
        {Font::system(11, Font::Weight::semibold), {"Ctrl+V Ctrl+V", "Right Alt", "Off"}},
        {Font::system(22), {"Week"}},
        {Font::system(15).withWeight(Font::Weight::medium), {"Hinglish (Hindi written in Latin letters)", "English"}},
        {Font::system(12, Font::Weight::regular, Font::Design::monospaced), {"00:00", "23:59"}},
        {Font::system(13), {QString(200, QLatin1Char('W')), "Émigré — ça va ✓", "日本語のラベル", "😀 emoji"}},
    };
    for (const auto& [font, labels] : cases) {
        QComboBox box;
        box.setFont(font.toQFont());
        box.addItems(labels);
        EXPECT_EQ(popUpSize(font.toQFont(), labels), box.sizeHint())
            << labels.join(" | ").left(60).toStdString() << " at " << font.toQFont().toString().toStdString();
    }
}

TEST(Controls, PopUpSizeIsWhatARealComboBoxAsksFor)
{
    expectPopUpSizesOfRealComboBoxes();
    const testsupport::ThisTestRun scaled = testsupport::runThisTest(
        "Controls.DISABLED_ScaledByTwoPopUpSizeIsWhatARealComboBoxAsksFor", {"QT_SCALE_FACTOR=2"});
    EXPECT_TRUE(scaled.passed) << scaled.log;
}

// Run as a peer with the screen scaled by 2.
TEST(Controls, DISABLED_ScaledByTwoPopUpSizeIsWhatARealComboBoxAsksFor)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2);
    expectPopUpSizesOfRealComboBoxes();
}

TEST(Controls, HostedFieldsAreNotRestyledWhenNothingAboutThemChanges)
{
    auto count = observed(0);
    Shown shown([&] {
        return VStack(8,
            {Text(QString::number(count->get())),
                TextField("Name", Binding<QString>::constant({})).accessibilityLabel("field"),
                Picker<int>({{"One", 1}, {"Two", 2}}, Binding<int>::constant(1), PickerStyle::popUp)
                    .accessibilityLabel("picker")});
    });
    struct StyleEvents : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            const auto type = event->type();
            seen += type == QEvent::StyleChange || type == QEvent::PaletteChange || type == QEvent::FontChange ? 1 : 0;
            return false;
        }
    } events;
    for (const char* label : {"field", "picker"}) {
        shown.view.hostedWidget(shown.element(label))->installEventFilter(&events);
    }
    for (int i = 1; i <= 3; ++i) {
        count->set(i);
        shown.driver.wait(0);
    }
    ASSERT_NE(shown.driver.find("3"), nullptr) << "the tree was rebuilt";
    EXPECT_EQ(events.seen, 0);
}

TEST(Controls, HostedFieldsShowOnlyWhatTheirScrollViewShows)
{
    // A 70-point-high scroll view over rows 30 points apart: the third row (60 to 84) is cut
    // by its bottom edge, the fourth (90 to 114) lies below it until the content scrolls.
    Shown shown(
        [&] {
            ViewList rows;
            for (int i = 0; i < 6; ++i) {
                rows.push_back(TextField(QStringLiteral("Row %1").arg(i), Binding<QString>::constant({}))
                                   .frame(std::nullopt, 24)
                                   .accessibilityLabel(QStringLiteral("row %1").arg(i)));
            }
            return VStack(0,
                {ScrollView(Axis::vertical, VStack(6, std::move(rows))).frame(200, 70).accessibilityLabel("scroller"),
                    Spacer()});
        },
        QSize(200, 200));
    const auto widget = [&](int i) { return shown.view.hostedWidget(shown.element(QStringLiteral("row %1").arg(i))); };
    const QRect viewport = shown.element("scroller").frame().toAlignedRect();
    const auto shownPart = [&](int i) {
        QWidget* w = widget(i);
        if (!w->isVisible()) {
            return QRect();
        }
        const QRegion mask = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
        return mask.boundingRect().translated(w->pos());
    };
    EXPECT_EQ(shownPart(0), widget(0)->geometry()) << "a row wholly inside shows whole";
    EXPECT_TRUE(widget(0)->mask().isEmpty());
    EXPECT_EQ(shownPart(2), widget(2)->geometry().intersected(viewport))
        << "a row cut by the edge shows its visible part";
    EXPECT_EQ(shownPart(2).height(), 10);
    EXPECT_TRUE(shownPart(3).isEmpty()) << "a row below the visible part is hidden";

    shown.driver.scroll(shown.at("scroller"), QPointF(0, -60));
    ASSERT_TRUE(waitUntil([&] { return !shownPart(3).isEmpty(); }));
    EXPECT_TRUE(shownPart(0).isEmpty()) << "scrolled out of view";
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(viewport.contains(shownPart(i)) || shownPart(i).isEmpty()) << i;
        EXPECT_EQ(QRectF(widget(i)->geometry()),
            shown.element(QStringLiteral("row %1").arg(i)).findKind("TextField")->frame())
            << i;
    }
}

TEST(Controls, SegmentedPickerShowsEveryLabelWholeInEqualSegments)
{
    const auto host = laidOut(HStack(8,
                                  {Text("What the charts add up"), Spacer(12),
                                      Picker<int>({{"Day", 0}, {"Week", 1}, {"Month", 2}}, Binding<int>::constant(1))}),
        360, 40);
    std::vector<double> segments;
    for (const char* label : {"Day", "Week", "Month"}) {
        const Element* text = host->root()->findText(QString::fromLatin1(label));
        ASSERT_TRUE(text) << label;
        const Font font = text->font();
        const double ideal = laidOut(Text(QString::fromLatin1(label)).font(font).fixedSize(), 400, 40)
                                 ->root()
                                 ->findKind("Text")
                                 ->frame()
                                 .width();
        EXPECT_NEAR(text->frame().width(), ideal, 0.5) << label << " is not cut";
        const Element* segment = text;
        while (segment && segment->node().kind() != QLatin1String("frame")) {
            segment = segment->parent();
        }
        ASSERT_TRUE(segment);
        segments.push_back(segment->frame().width());
    }
    EXPECT_NEAR(segments[0], segments[2], 0.5) << "segments share one width";
}
