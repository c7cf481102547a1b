// The assistant's look at another application's focused field, over a private accessibility bus:
// what takes text, the selection and the characters around the caret, and never a password
// field's text.
#include "Ostrel/Features/Assistant/FocusedField.h"
#include "Platform/Linux/AtspiAccessibility.h"
#include "Support/AccessibilityBus.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/SessionBus.h"
#include "TextFieldPeer.h"

#include <gtest/gtest.h>

using ostrel::FocusedField;

namespace {

class FocusedFieldOverAtspi : public testing::Test {
protected:
    // Starts the peer focused on `focus` (a previous one ends first) and waits until the focus is known.
    void startPeer(const std::string& focus)
    {
        if (peer) {
            peer.reset();
            ASSERT_TRUE(waitUntil([&] { return !accessibility.focusedElement(); })) << "the focus outlived the peer";
        }
        peer = startTextFieldPeer(focus);
        ASSERT_TRUE(waitUntil([&] { return accessibility.focusedElement().has_value(); })) << focus;
    }

    testsupport::SessionBus bus;
    testsupport::AccessibilityBus accessibilityBus {bus};
    FocusedField::Capture capture() { return FocusedField::capture(accessibility); }
    FocusedField::Caret caret() { return FocusedField::caret(accessibility); }

    platform::AtspiAccessibility accessibility;
    std::unique_ptr<testsupport::ChildProcess> peer;
};

TEST_F(FocusedFieldOverAtspi, ASelectionGivesItsTextAndTheCharactersOnEitherSide)
{
    EXPECT_FALSE(capture().editable) << "nothing focused yet";
    EXPECT_EQ(capture().selection, std::nullopt);
    startPeer("field");
    EXPECT_TRUE(capture().editable);
    EXPECT_EQ(capture().selection, QStringLiteral("brave"));
    // "hello brave world" with "brave" selected: a space on either side.
    EXPECT_EQ(caret().before, QChar(u' '));
    EXPECT_EQ(caret().after, QChar(u' '));
    EXPECT_EQ(caret().element, capture().element);

    startPeer("caret");
    EXPECT_EQ(capture().selection, std::nullopt) << "a caret selects nothing";
    EXPECT_EQ(caret().before, std::nullopt) << "nothing before the start";
    EXPECT_EQ(caret().after, QChar(u'h'));
}

TEST_F(FocusedFieldOverAtspi, APasswordFieldTakesTextButIsNeverRead)
{
    startPeer("password");
    EXPECT_TRUE(capture().editable) << "dictation may still type into it";
    EXPECT_EQ(capture().selection, std::nullopt);
    EXPECT_EQ(caret().before, std::nullopt);
    EXPECT_EQ(caret().after, std::nullopt);
}

TEST_F(FocusedFieldOverAtspi, TextRolesTakeTextAndAButtonDoesNot)
{
    const struct {
        const char* focus;
        bool editable;
    } cases[] = {
        {"area", true},
        {"combo", true},
        {"readonly", true}, // a line's role alone counts, as for any text field
        {"button", false},
    };
    for (const auto& c : cases) {
        startPeer(c.focus);
        EXPECT_EQ(capture().editable, c.editable) << c.focus;
    }
}

} // namespace
