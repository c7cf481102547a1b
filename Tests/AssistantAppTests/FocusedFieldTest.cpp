#include "Support/QStringPrinter.h"

#include "Ostrel/Features/Assistant/FocusedField.h"
#include "Platform/Testing/FakeAccessibility.h"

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
};

TEST_F(FocusedFieldTest, WhatTakesText)
{
    EXPECT_EQ(FocusedField::capture(accessibility), FocusedField::Capture {}) << "nothing focused";
    focus(field(u"AXTextField"_s, u"hi"_s, {0, 0}));
    EXPECT_TRUE(FocusedField::capture(accessibility).editable);
    FakeElement rich = field(u"AXGroup"_s, u"hi"_s, {0, 0});
    focus(rich);
    EXPECT_TRUE(FocusedField::capture(accessibility).editable) << "a rich web text area";
    focus(field(u"AXButton"_s, u"Send"_s, {0, 0}));
    EXPECT_FALSE(FocusedField::capture(accessibility).editable);
    accessibility.setAvailable(false);
    accessibility.setFocused(std::nullopt);
    EXPECT_FALSE(FocusedField::capture(accessibility).editable);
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
        EXPECT_EQ(FocusedField::capture(accessibility).selection, c.selected) << c.selection.location;
        const FocusedField::Caret caret = FocusedField::caret(accessibility);
        EXPECT_EQ(caret.before, c.before) << c.selection.location;
        EXPECT_EQ(caret.after, c.after) << c.selection.location;
    }
    // A button's selection is never taken for text to rewrite.
    focus(field(u"AXButton"_s, u"hello brave world"_s, {7, 3}));
    EXPECT_EQ(FocusedField::capture(accessibility).selection, std::nullopt);
}

TEST_F(FocusedFieldTest, APasswordFieldIsNeverRead)
{
    FakeElement password = field(u"AXTextField"_s, u"hunter2"_s, {2, 3});
    password.subrole = u"AXSecureTextField"_s;
    focus(password);
    EXPECT_EQ(FocusedField::capture(accessibility).selection, std::nullopt);
    const FocusedField::Caret caret = FocusedField::caret(accessibility);
    EXPECT_EQ(caret.before, std::nullopt);
    EXPECT_EQ(caret.after, std::nullopt);
}

} // namespace
