#include "Support/AccessibilityBus.h"
#include "Support/EventLoop.h"

#include "Platform/Linux/AtspiAccessibility.h"

#include "Support/SessionBus.h"
#include "TextFieldPeer.h"

#include <gtest/gtest.h>

#include <functional>

using platform::AccessibleElement;
using platform::AtspiAccessibility;
using platform::TextRange;

namespace {

class AtspiAccessibilityTest : public testing::Test {
protected:
    // Starts the peer focused on `focus` and waits until the service follows its focus.
    std::optional<AccessibleElement> startPeer(const std::string& focus)
    {
        peer = startTextFieldPeer(focus);
        waitUntil([&] { return accessibility.focusedElement().has_value(); }, 10000);
        return accessibility.focusedElement();
    }

    testsupport::SessionBus bus;
    testsupport::AccessibilityBus accessibilityBus {bus};
    AtspiAccessibility accessibility;
    std::unique_ptr<testsupport::ChildProcess> peer;
};

TEST_F(AtspiAccessibilityTest, AFocusedTextFieldReportsItsTextSelectionAndWindow)
{
    ASSERT_TRUE(accessibility.isAvailable());
    const auto field = startPeer("field");
    ASSERT_TRUE(field);
    EXPECT_EQ(accessibility.role(*field), "AXTextField");
    EXPECT_EQ(accessibility.subrole(*field), "");
    EXPECT_TRUE(accessibility.isEditable(*field));
    EXPECT_EQ(accessibility.value(*field), "hello brave world");
    EXPECT_EQ(accessibility.selectedText(*field), "brave");
    EXPECT_EQ(accessibility.selectedTextRange(*field), (TextRange {6, 5}));
    // The characters on either side of the selection.
    EXPECT_EQ(accessibility.stringForRange(*field, {5, 1}), " ");
    EXPECT_EQ(accessibility.stringForRange(*field, {11, 1}), " ");
    EXPECT_EQ(accessibility.stringForRange(*field, {17, 1}), std::nullopt);
    EXPECT_EQ(accessibility.stringForRange(*field, {-1, 1}), std::nullopt);
    // The end of the text, no more; all of it when it is shorter.
    EXPECT_EQ(accessibility.lastCharacters(*field, 5), "world");
    EXPECT_EQ(accessibility.lastCharacters(*field, 4000), "hello brave world");
}

TEST_F(AtspiAccessibilityTest, ACaretWithoutSelectionIsAnEmptyRangeAndNoSelectedText)
{
    const auto field = startPeer("caret");
    ASSERT_TRUE(field);
    EXPECT_EQ(accessibility.selectedTextRange(*field), (TextRange {0, 0}));
    EXPECT_EQ(accessibility.selectedText(*field), std::nullopt);
}

TEST_F(AtspiAccessibilityTest, APasswordFieldIsNeverRead)
{
    const auto field = startPeer("password");
    ASSERT_TRUE(field);
    EXPECT_EQ(accessibility.role(*field), "AXTextField");
    EXPECT_EQ(accessibility.subrole(*field), "AXSecureTextField");
    EXPECT_EQ(accessibility.value(*field), std::nullopt);
    EXPECT_EQ(accessibility.selectedText(*field), std::nullopt);
    EXPECT_EQ(accessibility.selectedTextRange(*field), std::nullopt);
    EXPECT_EQ(accessibility.stringForRange(*field, {0, 1}), std::nullopt);
    EXPECT_EQ(accessibility.lastCharacters(*field, 4), std::nullopt);
}

TEST_F(AtspiAccessibilityTest, OtherFocusedElementsReportTheirRoles)
{
    const struct {
        const char* focus;
        const char* role;
        std::optional<bool> editable; // none: the role alone says it takes text
    } cases[] = {
        {"area", "AXTextArea", true},
        {"combo", "AXComboBox", std::nullopt},
        {"readonly", "AXTextField", false},
        {"button", "AXButton", false},
    };
    for (const auto& c : cases) {
        const auto element = startPeer(c.focus);
        ASSERT_TRUE(element) << c.focus;
        EXPECT_EQ(accessibility.role(*element), c.role) << c.focus;
        if (c.editable) {
            EXPECT_EQ(accessibility.isEditable(*element), *c.editable) << c.focus;
        }
        peer.reset();
        EXPECT_TRUE(waitUntil([&] { return !accessibility.focusedElement(); })) << "the focus outlived " << c.focus;
    }
}

TEST_F(AtspiAccessibilityTest, AnApplicationsMenuBarCanBeSearchedAndItsItemsChosen)
{
    ASSERT_TRUE(startPeer("field"));
    EXPECT_EQ(accessibility.menuBar(peer->pid() + 100000), std::nullopt);
    const auto bar = accessibility.menuBar(peer->pid());
    ASSERT_TRUE(bar);
    EXPECT_EQ(accessibility.role(*bar), "AXMenuBar");

    QStringList titles;
    std::optional<AccessibleElement> found;
    const std::function<void(const AccessibleElement&, int)> walk = [&](const AccessibleElement& element, int depth) {
        for (const AccessibleElement& child : accessibility.children(element)) {
            const QString role = accessibility.role(child);
            const QString title = accessibility.title(child);
            if (depth == 0)
                titles.append(title + " " + role);
            if (role == "AXMenuItem" && title.toLower().contains("task manager"))
                found = child;
            else if (depth < 4)
                walk(child, depth + 1);
        }
    };
    walk(*bar, 0);
    EXPECT_EQ(titles, (QStringList {"File AXMenuBarItem", "Window AXMenuBarItem"}));
    ASSERT_TRUE(found);
    EXPECT_TRUE(accessibility.press(*found));
    EXPECT_EQ(peer->readLine(), "chose Browser Task Manager");
}

TEST(AtspiAccessibility, WithoutAnAccessibilityBusItIsUnavailable)
{
    testsupport::SessionBus bus;
    AtspiAccessibility accessibility;
    EXPECT_FALSE(accessibility.isAvailable());
    EXPECT_EQ(accessibility.focusedElement(), std::nullopt);
    EXPECT_EQ(accessibility.menuBar(getpid()), std::nullopt);
    EXPECT_EQ(accessibility.value({":1.1", "/org/a11y/atspi/accessible/root"}), std::nullopt);
}

} // namespace
