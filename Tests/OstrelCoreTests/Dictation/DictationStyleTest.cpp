#include "Support/QStringPrinter.h"

#include "OstrelCore/Dictation/DictationStyle.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(DictationStyle, appliesEachTone)
{
    const struct {
        ToneStyle tone;
        QString text;
        QString expected;
    } cases[] = {
        {ToneStyle::formal, "Sounds good. See you at 5.", "Sounds good. See you at 5."},
        {ToneStyle::casual, "Sounds good. See you at 5.", "Sounds good. See you at 5"},
        {ToneStyle::veryCasual, "Sounds good. See you at 5.", "sounds good. see you at 5"},
        {ToneStyle::casual, "Wait...", "Wait..."},
        {ToneStyle::casual, "See you at 5 p.m.", "See you at 5 p.m."},
        {ToneStyle::casual, "Apples, pears etc.", "Apples, pears etc."},
        {ToneStyle::veryCasual, "Call me at 10 A.M.", "call me at 10 A.M."},
        {ToneStyle::casual, "Is it done?", "Is it done?"},
        {ToneStyle::veryCasual, "Done!", "done!"},
        {ToneStyle::veryCasual, "I think so. OK.", "I think so. OK"},
        {ToneStyle::veryCasual, "Hello. I'm here.", "hello. I'm here"},
        {ToneStyle::veryCasual, QStringLiteral("Yes. I’ll come."), QStringLiteral("yes. I’ll come")},
        {ToneStyle::veryCasual, "NASA called. Mirta too.", "NASA called. mirta too"},
        {ToneStyle::veryCasual, "A plan. I said it.", "a plan. I said it"},
        {ToneStyle::veryCasual, "Yes.  No.   Maybe", "yes.  no.   maybe"}, // runs of spaces survive
        {ToneStyle::veryCasual, QStringLiteral("Élan. Ça va."), QStringLiteral("élan. ça va")},
        {ToneStyle::casual, " \t Hello. \t", "Hello"},
        {ToneStyle::formal, "\t Hello. ", "Hello."},
        {ToneStyle::casual, "Hello.\n", "Hello.\n"}, // line breaks are not trimmed
        {ToneStyle::veryCasual, " \t ", ""},
        {ToneStyle::formal, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DictationStyle::apply(c.tone, c.text), c.expected)
            << toString(c.tone).toStdString() << ": " << c.text.toStdString();
}

TEST(DictationStyle, expandsASnippetWhereverItsWordsAreSpoken)
{
    const QList<Snippet> address {{"my address", "12 Example Street"}};
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"Send it to my address.", "Send it to 12 Example Street."},
        {"My address.", "12 Example Street"}, // the whole text: exactly the snippet
        {" my address?! ", "12 Example Street"},
        {" my, address! ", " 12 Example Street! "}, // the whole-text rule compares the trigger as written
        {"Send it to my, address", "Send it to 12 Example Street"},
        {"Send it to My   Address today", "Send it to 12 Example Street today"},
        {"Send it to my\naddress", "Send it to 12 Example Street"},
        {"Send it to myaddress", "Send it to myaddress"},
        {"Send it to my addresses", "Send it to my addresses"},
        {"Send it to my address and my address", "Send it to 12 Example Street and 12 Example Street"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DictationStyle::expand(c.text, address), c.expected) << c.text.toStdString();
}

TEST(DictationStyle, triesLongerTriggersFirstAndRescansInsertedText)
{
    const QList<Snippet> snippets {{"brb", "be right back"}, {"brb later", "brb soon"}};
    EXPECT_EQ(DictationStyle::expand("brb later", snippets), "brb soon");
    EXPECT_EQ(DictationStyle::expand("ok brb later", snippets), "ok be right back soon");
    EXPECT_EQ(DictationStyle::expand("ok brb", snippets), "ok be right back");

    // Equally long triggers keep their order.
    const QList<Snippet> same {{"sig", "first"}, {"SIG", "second"}};
    EXPECT_EQ(DictationStyle::expand("my sig here", same), "my first here");
}

TEST(DictationStyle, insertsSnippetTextLiterallyAndSkipsUnusableSnippets)
{
    const QList<Snippet> snippets {
        {"  ", "never"},
        {"tip", ""},
        {" price \n", "costs $1 or \\1 & $0"},
        {"c++", "C plus plus"},
        {QStringLiteral("नमस्ते"), "hello"},
    };
    EXPECT_EQ(DictationStyle::expand("The price is fine", snippets), "The costs $1 or \\1 & $0 is fine");
    EXPECT_EQ(DictationStyle::expand("a tip", snippets), "a tip");
    EXPECT_EQ(DictationStyle::expand("I like c++ and cxx", snippets), "I like C plus plus and cxx");
    EXPECT_EQ(DictationStyle::expand(QStringLiteral("नमस्ते जी"), snippets), "hello जी");
    EXPECT_EQ(DictationStyle::expand(QStringLiteral("नमस्तेजी"), snippets), QStringLiteral("नमस्तेजी"));
    EXPECT_EQ(
        DictationStyle::expand("Sentence start. Price list", snippets), "Sentence start. costs $1 or \\1 & $0 list");
    EXPECT_EQ(DictationStyle::expand("unchanged", {}), "unchanged");
}

} // namespace
