// Pasting into a real text field through the clipboard, and putting the clipboard back after.
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "SelectionOwner.h"

#include "Ostrel/Features/Keys/Typer.h"
#include "Platform/Linux/X11Pasteboard.h"
#include "Platform/Linux/XTestSyntheticKeys.h"
#include "Platform/Testing/FakeSyntheticKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <X11/keysym.h>

#include <memory>

using ostrel::Typer;

namespace {

class TyperTest : public testing::Test {
protected:
    void SetUp() override
    {
        field.show();
        field.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return field.hasFocus() && QApplication::focusWindow() != nullptr; }));
    }

    // Another program's copy, with a type no one else knows, owning the clipboard.
    std::unique_ptr<SelectionOwner> copyElsewhere(const QByteArray& text)
    {
        const qint64 before = pasteboard.changeCount();
        auto owner = std::make_unique<SelectionOwner>(QMap<QByteArray, QByteArray> {
            {"UTF8_STRING", text}, {"text/html", "<b>" + text + "</b>"}, {"application/x-tavrin-test", "\x01\x02"}});
        EXPECT_TRUE(waitUntil(
            [&] { return pasteboard.changeCount() > before && pasteboard.text() == QString::fromUtf8(text); }));
        return owner;
    }

    bool restored()
    {
        return waitUntil([&] { return !typer.restorePending(); });
    }

    QLineEdit field;
    platform::X11Pasteboard pasteboard;
    platform::XTestSyntheticKeys keys;
    Typer typer {pasteboard, keys};
};

TEST_F(TyperTest, PastesIntoTheFocusedFieldAndPutsEveryTypeOfTheClipboardBack)
{
    const auto owner = copyElsewhere("the user's copy");
    typer.paste(QStringLiteral("Zoë said hi 👋"));
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("Zoë said hi 👋"); }))
        << field.text().toStdString();
    // Until the put-back the clipboard holds the pasted text, marked as ours.
    EXPECT_TRUE(pasteboard.markers().testFlag(platform::PasteboardMarker::Own));

    ASSERT_TRUE(restored());
    EXPECT_EQ(pasteboard.text(), QStringLiteral("the user's copy"));
    EXPECT_EQ(pasteboard.data(QStringLiteral("text/html")), QByteArray("<b>the user's copy</b>"));
    EXPECT_EQ(pasteboard.data(QStringLiteral("application/x-tavrin-test")), QByteArray("\x01\x02"));
    // The put-back is ours too, so the clipboard history leaves it alone.
    EXPECT_TRUE(pasteboard.markers().testFlag(platform::PasteboardMarker::Own));
}

TEST_F(TyperTest, AnEmptyClipboardIsEmptyAgainAfterThePaste)
{
    pasteboard.clear();
    ASSERT_TRUE(waitUntil([&] { return pasteboard.types().isEmpty(); }));
    typer.paste(QStringLiteral("hello"));
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("hello"); }));
    ASSERT_TRUE(restored());
    EXPECT_TRUE(waitUntil([&] { return pasteboard.types().isEmpty(); })) << pasteboard.types().join(u',').toStdString();
}

TEST_F(TyperTest, ACopyMadeBeforeThePutBackIsKept)
{
    const auto before = copyElsewhere("older copy");
    typer.paste(QStringLiteral("dictated"));
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("dictated"); }));
    const auto fresh = copyElsewhere("fresh copy");
    ASSERT_TRUE(restored());
    EXPECT_EQ(pasteboard.text(), QStringLiteral("fresh copy"));
    EXPECT_FALSE(pasteboard.markers().testFlag(platform::PasteboardMarker::Own));
}

TEST_F(TyperTest, ASecondPasteDuringTheWaitStillPutsTheUsersCopyBack)
{
    const auto owner = copyElsewhere("keep me");
    typer.paste(QStringLiteral("one "));
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("one "); }));
    ASSERT_TRUE(typer.restorePending());
    typer.paste(QStringLiteral("two"));
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("one two"); })) << field.text().toStdString();
    ASSERT_TRUE(restored());
    EXPECT_EQ(pasteboard.text(), QStringLiteral("keep me"));
}

TEST_F(TyperTest, ATyperThatGoesDuringTheWaitPutsTheClipboardBackFirst)
{
    const auto owner = copyElsewhere("still mine");
    {
        Typer quitting(pasteboard, keys);
        quitting.paste(QStringLiteral("last words"));
        ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("last words"); }));
        ASSERT_TRUE(quitting.restorePending());
    }
    EXPECT_TRUE(waitUntil([&] { return pasteboard.text() == QStringLiteral("still mine"); }))
        << pasteboard.text().value_or(QString()).toStdString();
}

TEST_F(TyperTest, WithoutSyntheticKeysTheClipboardIsLeftAlone)
{
    const auto owner = copyElsewhere("untouched");
    platform::FakeSyntheticKeys none;
    none.available = false;
    Typer idle(pasteboard, none);
    idle.paste(QStringLiteral("never"));
    EXPECT_FALSE(idle.restorePending());
    EXPECT_EQ(pasteboard.text(), QStringLiteral("untouched"));
    EXPECT_TRUE(none.presses.isEmpty());
}

TEST_F(TyperTest, PressesAShortcutWithCommandAsCtrl)
{
    field.setText(QStringLiteral("select me"));
    field.deselect();
    typer.press(XK_a, Typer::Flag::command);
    EXPECT_TRUE(waitUntil([&] { return field.selectedText() == QStringLiteral("select me"); }));
    typer.press(XK_BackSpace, {});
    EXPECT_TRUE(waitUntil([&] { return field.text().isEmpty(); })) << field.text().toStdString();
}

} // namespace
