// The assistant's look at another application's focused field, over a private accessibility bus:
// what takes text, the selection and the characters around the caret, the kind of application the
// window names, and never a password field's text.
#include "Ostrel/Features/Assistant/FocusedField.h"
#include "Platform/Linux/AtspiAccessibility.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Support/AccessibilityBus.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/SessionBus.h"
#include "TextFieldPeer.h"

#include <gtest/gtest.h>

using ostrel::AppKind;

namespace {

class FocusedFieldOverAtspi : public testing::Test {
protected:
    // Starts the peer focused on `focus` (a previous one ends first) and waits until the focus is known.
    void startPeer(const std::string& focus, const std::string& title = {})
    {
        if (peer) {
            peer.reset();
            ASSERT_TRUE(waitUntil([&] { return !accessibility.focusedElement(); })) << "the focus outlived the peer";
        }
        peer = startTextFieldPeer(focus, title);
        ASSERT_TRUE(waitUntil([&] { return accessibility.focusedElement().has_value(); })) << focus;
    }

    testsupport::SessionBus bus;
    testsupport::AccessibilityBus accessibilityBus {bus};
    platform::AtspiAccessibility accessibility;
    platform::FakeWorkspace workspace;
    ostrel::FocusedField field {accessibility, workspace};
    std::unique_ptr<testsupport::ChildProcess> peer;
};

TEST_F(FocusedFieldOverAtspi, ASelectionGivesItsTextAndTheCharactersOnEitherSide)
{
    EXPECT_FALSE(field.isEditable()) << "nothing focused yet";
    EXPECT_EQ(field.selectedText(), std::nullopt);
    startPeer("field");
    EXPECT_TRUE(field.isEditable());
    EXPECT_EQ(field.selectedText(), QStringLiteral("brave"));
    // "hello brave world" with "brave" selected: a space on either side.
    EXPECT_EQ(field.characterAtCaret(true), QChar(u' '));
    EXPECT_EQ(field.characterAtCaret(false), QChar(u' '));

    startPeer("caret");
    EXPECT_EQ(field.selectedText(), std::nullopt) << "a caret selects nothing";
    EXPECT_EQ(field.characterAtCaret(true), std::nullopt) << "nothing before the start";
    EXPECT_EQ(field.characterAtCaret(false), QChar(u'h'));
}

TEST_F(FocusedFieldOverAtspi, APasswordFieldTakesTextButIsNeverRead)
{
    startPeer("password");
    EXPECT_TRUE(field.isEditable()) << "dictation may still type into it";
    EXPECT_EQ(field.selectedText(), std::nullopt);
    EXPECT_EQ(field.characterAtCaret(true), std::nullopt);
    EXPECT_EQ(field.characterAtCaret(false), std::nullopt);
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
        EXPECT_EQ(field.isEditable(), c.editable) << c.focus;
    }
}

TEST_F(FocusedFieldOverAtspi, TheKindOfTheFrontApplicationComesFromItsNameOrItsWindowTitle)
{
    startPeer("field", "Inbox (3) - Mail");
    EXPECT_EQ(field.frontAppKind(), AppKind::other) << "no application in front";
    workspace.activate(
        {peer->pid(), QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"), std::nullopt, true});
    EXPECT_EQ(field.frontAppKind(), AppKind::email) << "the focused field's window title";
    workspace.activate(
        {peer->pid(), QStringLiteral("org.telegram.desktop"), QStringLiteral("Telegram"), std::nullopt, true});
    EXPECT_EQ(field.frontAppKind(), AppKind::messaging) << "a known application whatever its title";
    startPeer("field", "Quarterly notes");
    workspace.activate(
        {peer->pid(), QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"), std::nullopt, true});
    EXPECT_EQ(field.frontAppKind(), AppKind::other);
}

} // namespace
