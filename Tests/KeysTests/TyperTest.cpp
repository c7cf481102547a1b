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
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using ostrel::Typer;
using platform::FakeSyntheticKeys;

namespace {

// Another program's copy, with a type no one else knows.
QMap<QByteArray, QByteArray> copyOf(const QByteArray& text)
{
    return {{"UTF8_STRING", text}, {"text/html", "<b>" + text + "</b>"}, {"application/x-tavrin-test", "\x01\x02"}};
}

// Another program's copy whose owner answers no request until let go.
class HeldCopy {
public:
    explicit HeldCopy(const QByteArray& text)
        : m_owner(copyOf(text), 0, [this] {
            m_asked = true;
            while (!m_letGo)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        })
    {
    }
    // Runs before the owner's thread is joined, which would otherwise never end.
    ~HeldCopy() { letGo(); }

    bool asked() const { return m_asked; }
    void letGo() { m_letGo = true; }

private:
    std::atomic<bool> m_asked {false};
    std::atomic<bool> m_letGo {false};
    SelectionOwner m_owner;
};

class TyperTest : public testing::Test {
protected:
    void SetUp() override
    {
        field.show();
        field.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return field.hasFocus() && QApplication::focusWindow() != nullptr; }));
    }

    // Another program's copy owning the clipboard.
    std::unique_ptr<SelectionOwner> copyElsewhere(const QByteArray& text)
    {
        const qint64 before = pasteboard.changeCount();
        auto owner = std::make_unique<SelectionOwner>(copyOf(text));
        EXPECT_TRUE(waitUntil(
            [&] { return pasteboard.changeCount() > before && pasteboard.text() == QString::fromUtf8(text); }));
        return owner;
    }

    // The same, with an owner not yet asked for anything, that answers nothing until let go.
    std::unique_ptr<HeldCopy> holdCopyElsewhere(const QByteArray& text)
    {
        const qint64 before = pasteboard.changeCount();
        auto held = std::make_unique<HeldCopy>(text);
        EXPECT_TRUE(waitUntil([&] { return pasteboard.changeCount() > before; }));
        return held;
    }

    // The user's copy is back, every type of it.
    void expectPutBack(const QString& text)
    {
        EXPECT_EQ(pasteboard.text(), text);
        EXPECT_EQ(pasteboard.data(QStringLiteral("text/html")), "<b>" + text.toUtf8() + "</b>");
        EXPECT_EQ(pasteboard.data(QStringLiteral("application/x-tavrin-test")), QByteArray("\x01\x02"));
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
    expectPutBack(QStringLiteral("the user's copy"));
    // The put-back is ours too, so the clipboard history leaves it alone.
    EXPECT_TRUE(pasteboard.markers().testFlag(platform::PasteboardMarker::Own));
}

TEST_F(TyperTest, PastesAfterAPutBackPutTheSameCopyBackEachTime)
{
    const auto owner = copyElsewhere("the user's copy");
    for (const QString& text : {QStringLiteral("first "), QStringLiteral("second")}) {
        typer.paste(text);
        ASSERT_TRUE(waitUntil([&] { return field.text().endsWith(text); })) << field.text().toStdString();
        ASSERT_TRUE(restored());
        expectPutBack(QStringLiteral("the user's copy"));
    }
    EXPECT_EQ(field.text(), QStringLiteral("first second"));
}

TEST_F(TyperTest, TheEventLoopTurnsWhileTheClipboardsOwnerKeepsThePasteWaiting)
{
    const auto held = holdCopyElsewhere("the user's copy");
    typer.paste(QStringLiteral("dictated"));
    ASSERT_TRUE(waitUntil([&] { return held->asked(); }));
    // The paste waits for the user's contents, or it could not put them back.
    EXPECT_TRUE(field.text().isEmpty()) << field.text().toStdString();
    EXPECT_TRUE(typer.restorePending());
    // Only a turn of the event loop lets the owner answer: a read within the paste would have
    // given up on it first and had nothing to put back.
    QTimer::singleShot(0, [&] { held->letGo(); });
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("dictated"); })) << field.text().toStdString();
    ASSERT_TRUE(restored());
    expectPutBack(QStringLiteral("the user's copy"));
}

TEST_F(TyperTest, AnOwnerThatNeverAnswersStillGetsThePasteOnceItsTimeIsUp)
{
    const auto held = holdCopyElsewhere("unreadable");
    typer.paste(QStringLiteral("said anyway"));
    ASSERT_TRUE(waitUntil(
        [&] { return field.text() == QStringLiteral("said anyway"); }, 4 * platform::X11SelectionReader::ownerWaitMs))
        << field.text().toStdString();
    // Nothing could be read, so the put-back leaves the clipboard empty.
    ASSERT_TRUE(restored());
    EXPECT_TRUE(waitUntil([&] { return pasteboard.types().isEmpty(); })) << pasteboard.types().join(u',').toStdString();
}

TEST_F(TyperTest, PastesAskedTogetherWhileTheClipboardIsReadReachTheFieldAsOneText)
{
    const auto held = holdCopyElsewhere("keep me");
    typer.paste(QStringLiteral("one "));
    typer.paste(QStringLiteral("two"));
    ASSERT_TRUE(waitUntil([&] { return held->asked(); }));
    held->letGo();
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("one two"); })) << field.text().toStdString();
    ASSERT_TRUE(restored());
    expectPutBack(QStringLiteral("keep me"));
}

TEST_F(TyperTest, ATyperThatGoesWhileTheClipboardIsReadEndsTheReadFirstAndPastesNothing)
{
    const auto held = holdCopyElsewhere("the user's copy");
    const qint64 before = pasteboard.changeCount();
    {
        // The read goes through a pasteboard that goes right after the typer.
        platform::X11Pasteboard going;
        Typer quitting(going, keys);
        quitting.paste(QStringLiteral("never"));
        ASSERT_TRUE(waitUntil([&] { return held->asked(); }));
    }
    held->letGo();
    runFor(200);
    EXPECT_TRUE(field.text().isEmpty()) << field.text().toStdString();
    EXPECT_EQ(pasteboard.changeCount(), before);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("the user's copy"));
}

// What is asked of the typer: a text to paste, or else a key to press.
struct Ask {
    QString text {};
    quint32 keysym = 0;
    Typer::Flags flags {};
};

struct OrderCase {
    const char* name;
    QList<Ask> asked;
    // The keys sent, a paste with the text it found on the clipboard.
    QStringList sent;
};

void PrintTo(const OrderCase& tried, std::ostream* out)
{
    *out << tried.name;
}

class TyperOrder : public TyperTest, public testing::WithParamInterface<OrderCase> {
protected:
    QString named(const FakeSyntheticKeys::Press& press)
    {
        QString name = QString::fromLatin1(XKeysymToString(press.keysym));
        if (press.modifiers.testFlag(Qt::ControlModifier))
            name.prepend(QStringLiteral("Ctrl+"));
        if (name == QStringLiteral("Ctrl+v"))
            name += u' ' + pasteboard.text().value_or(QString());
        return name;
    }
};

TEST_P(TyperOrder, WhatIsAskedWhileTheClipboardIsReadGoesOutInOrderOnceItIsIn)
{
    const auto held = holdCopyElsewhere("the user's copy");
    FakeSyntheticKeys recorder;
    QStringList sent;
    recorder.onPress = [&](const FakeSyntheticKeys::Press& press) { sent.append(named(press)); };
    Typer ordered(pasteboard, recorder);
    for (const Ask& ask : GetParam().asked) {
        if (ask.keysym != 0)
            ordered.press(ask.keysym, ask.flags);
        else
            ordered.paste(ask.text);
    }
    ASSERT_TRUE(waitUntil([&] { return held->asked(); }));
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u',').toStdString();

    held->letGo();
    ASSERT_TRUE(waitUntil([&] { return !ordered.restorePending(); }));
    EXPECT_EQ(sent, GetParam().sent);
    expectPutBack(QStringLiteral("the user's copy"));
}

INSTANTIATE_TEST_SUITE_P(Typer, TyperOrder,
    testing::Values(
        OrderCase {"AdjacentPastesAsOneText", {{.text = QStringLiteral("one ")}, {.text = QStringLiteral("two")}},
            {QStringLiteral("Ctrl+v one two")}},
        OrderCase {"APressBetweenKeepsPastesApart",
            {{.text = QStringLiteral("one ")}, {.keysym = XK_BackSpace}, {.text = QStringLiteral("two")}},
            {QStringLiteral("Ctrl+v one "), QStringLiteral("BackSpace"), QStringLiteral("Ctrl+v two")}},
        OrderCase {"PressesAfterAPasteFollowIt",
            {{.text = QStringLiteral("Dear Sam")}, {.keysym = XK_a, .flags = Typer::Flag::command},
                {.keysym = XK_BackSpace}, {.text = QStringLiteral("Hi")}, {.text = QStringLiteral(" Sam")}},
            {QStringLiteral("Ctrl+v Dear Sam"), QStringLiteral("Ctrl+a"), QStringLiteral("BackSpace"),
                QStringLiteral("Ctrl+v Hi Sam")}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(TyperTest, AnEmptyClipboardIsEmptyAgainAfterThePaste)
{
    pasteboard.clear();
    ASSERT_TRUE(waitUntil([&] { return pasteboard.types().isEmpty(); }));
    typer.paste(QStringLiteral("hello"));
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("hello"); }));
    ASSERT_TRUE(restored());
    EXPECT_TRUE(waitUntil([&] { return pasteboard.types().isEmpty(); })) << pasteboard.types().join(u',').toStdString();
}

TEST_F(TyperTest, ACopyMadeBeforeThePutBackIsKeptWithoutAskingItsOwner)
{
    const auto before = copyElsewhere("older copy");
    typer.paste(QStringLiteral("dictated"));
    ASSERT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("dictated"); }));
    const auto fresh = holdCopyElsewhere("fresh copy");
    ASSERT_TRUE(restored());
    // Its owner could keep the put-back waiting for as long as it liked.
    EXPECT_FALSE(fresh->asked());
    fresh->letGo();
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
