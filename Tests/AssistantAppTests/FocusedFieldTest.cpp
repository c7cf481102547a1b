#include "Support/QStringPrinter.h"

#include "Ostrel/Features/Assistant/FocusedField.h"
#include "Platform/Testing/FakeAccessibility.h"
#include "Platform/Testing/FakeWorkspace.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;
using FakeElement = platform::FakeAccessibility::Element;

namespace {

class FocusedFieldTest : public testing::Test {
protected:
    void focus(const FakeElement& element) { accessibility.setFocused(accessibility.add(u"/focused"_s, element)); }

    static FakeElement field(const QString& role, const QString& text, platform::TextRange selection)
    {
        FakeElement element;
        element.role = role;
        element.editable = role != u"AXButton"_s;
        element.value = text;
        element.selection = selection;
        return element;
    }

    platform::FakeAccessibility accessibility;
    platform::FakeWorkspace workspace;
    FocusedField focused {accessibility, workspace};
};

TEST_F(FocusedFieldTest, WhatTakesText)
{
    EXPECT_FALSE(focused.isEditable()) << "nothing focused";
    focus(field(u"AXTextField"_s, u"hi"_s, {0, 0}));
    EXPECT_TRUE(focused.isEditable());
    FakeElement rich = field(u"AXGroup"_s, u"hi"_s, {0, 0});
    focus(rich);
    EXPECT_TRUE(focused.isEditable()) << "a rich web text area";
    focus(field(u"AXButton"_s, u"Send"_s, {0, 0}));
    EXPECT_FALSE(focused.isEditable());
    accessibility.setAvailable(false);
    accessibility.setFocused(std::nullopt);
    EXPECT_FALSE(focused.isEditable());
}

TEST_F(FocusedFieldTest, TheSelectionAndTheCharactersAroundTheCaret)
{
    struct Case {
        platform::TextRange selection;
        std::optional<QString> selected;
        std::optional<QChar> before;
        std::optional<QChar> after;
    };
    const Case cases[] = {
        {{0, 0}, std::nullopt, std::nullopt, u'h'},
        {{6, 0}, std::nullopt, u' ', u'b'},
        {{7, 3}, u"rav"_s, u'b', u'e'},
        {{17, 0}, std::nullopt, u'd', std::nullopt},
    };
    for (const Case& c : cases) {
        focus(field(u"AXTextField"_s, u"hello brave world"_s, c.selection));
        EXPECT_EQ(focused.selectedText(), c.selected) << c.selection.location;
        EXPECT_EQ(focused.characterAtCaret(true), c.before) << c.selection.location;
        EXPECT_EQ(focused.characterAtCaret(false), c.after) << c.selection.location;
    }
}

TEST_F(FocusedFieldTest, APasswordFieldIsNeverRead)
{
    FakeElement password = field(u"AXTextField"_s, u"hunter2"_s, {2, 3});
    password.subrole = u"AXSecureTextField"_s;
    focus(password);
    EXPECT_EQ(focused.selectedText(), std::nullopt);
    EXPECT_EQ(focused.characterAtCaret(true), std::nullopt);
    EXPECT_EQ(focused.characterAtCaret(false), std::nullopt);
}

} // namespace
