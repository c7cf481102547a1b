#include "Support/QStringPrinter.h"

#include "OstrelCore/Dictation/CorrectionLearner.h"

#include <gtest/gtest.h>

namespace ostrel {

// Found by argument-dependent lookup, so it lives beside the type.
void PrintTo(const CorrectionLearner::Fix& fix, std::ostream* out)
{
    *out << fix.heard.toStdString() << " → " << fix.meant.toStdString();
}

} // namespace ostrel

using namespace ostrel;

namespace {

using Fix = CorrectionLearner::Fix;

TEST(CorrectionLearner, findsTheWordsTheUserChanged)
{
    const struct {
        QString typed;
        QString now;
        QList<Fix> fixes;
    } cases[] = {
        {"I met Kevin today", "I met Kovan today.", {{"Kevin", "Kovan"}}},
        {"I met kovan today", "I met Kovan today", {}}, // case alone is no edit
        {"see you at the cafe", QStringLiteral("see you at the café"), {{"cafe", QStringLiteral("café")}}},
        {"call me at five", "call me at 5", {}}, // a one-character word is no fix
        {"call me at five", "call me at ---", {}}, // nor is a word without letters
        {"a plan here", "the plan here", {}}, // nor is the change of a one-character word
        {"hello there", "bonjour monsieur", {{"hello", "bonjour"}, {"there", "monsieur"}}},
        {"one two three four", "one zwei drei vier", {}}, // three changed words: the text moved on
        {"one two", "one", {}},
        {"hello", "goodbye", {}}, // one word: nothing to line up
        {"meet (Kevin) now", "Dear all, meet Kovan now!\nBye", {{"Kevin", "Kovan"}}},
        {"send it to kevin", "send it to kevin. send it to Kovan", {}}, // the unchanged occurrence comes first
        {"send it to kevin", "send it to Kovan. send it to kevin", {}}, // the full match wins
        {"send it to kevin now", "send it to Kovan. send it to Kevan now", {{"kevin", "Kevan"}}}, // most matches
        {"send it to kevin", "send it to Kovan. send it to Kevan", {{"kevin", "Kovan"}}}, // first of equals
        {QStringLiteral("मैं राम से मिला"), QStringLiteral("मैं श्याम से मिला।"),
            {{QStringLiteral("राम"), QStringLiteral("श्याम")}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorrectionLearner::fixes(c.typed, c.now), c.fixes)
            << c.typed.toStdString() << " / " << c.now.toStdString();
}

TEST(CorrectionLearner, learnsNamesBrandsAndNumbersOnly)
{
    const struct {
        QString meant;
        bool worth;
    } cases[] = {
        {"Kovan", true}, {"iPhone", true}, {"v2x", true}, {QStringLiteral("café"), false}, {"Ko", false}, // too short
        {"K" + QString(29, u'x'), true}, // 30 characters
        {"K" + QString(30, u'x'), false}, // 31 characters
        {QStringLiteral("É") + QStringLiteral("e\u0301").repeated(29), true}, // counted as characters
        {QStringLiteral("श्याम"), false}, // no capitals in the script, no digits
        {QStringLiteral("रूम२०"), true}, // digits of any script
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorrectionLearner::isWorthLearning({"heard", c.meant}), c.worth) << c.meant.toStdString();
}

TEST(CorrectionLearner, appliesLearnedFixesToWholeWords)
{
    const QMap<QString, QString> learned {
        {"kevin", "Kovan"},
        {"jira", "JIRA$1"},
        {"", "never"},
        {"c.d", "C.D"},
    };
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"Kevin's call", "Kovan's call"},
        {"KEVIN, kevin and kevinx", "Kovan, Kovan and kevinx"},
        {"open jira now", "open JIRA$1 now"},
        {"c.d and cxd", "C.D and cxd"},
        {QStringLiteral("keviné kevin"), QStringLiteral("keviné Kovan")},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorrectionLearner::applyLearned(c.text, learned), c.expected) << c.text.toStdString();
    EXPECT_EQ(CorrectionLearner::applyLearned("unchanged kevin", {}), "unchanged kevin");
}

} // namespace
