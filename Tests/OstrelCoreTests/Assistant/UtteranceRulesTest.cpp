#include "Support/QStringPrinter.h"

#include "OstrelCore/Assistant/UtteranceRules.h"
#include "OstrelCore/Models/AppSettings.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

TEST(UtteranceRules, WakePhrasesAreRemovedOnlyAsWholeWords)
{
    struct Case {
        QString heard;
        bool removed;
        QString left;
    };
    const Case cases[] = {
        {u"Hey Bexo, open Spotify."_s, true, u"open Spotify"_s},
        {u"okay bexo what's the time?"_s, true, u"what's the time"_s},
        {u"Bexo. Open YouTube"_s, true, u"Open YouTube"_s},
        {u"bexo"_s, true, u""_s},
        {u"Bexos are great"_s, false, u"Bexos are great"_s},
        {u"bexa, open spotify"_s, true, u"open spotify"_s},
        {u"Vexo, play some jazz!"_s, true, u"play some jazz"_s},
        {u"bexa, how are you"_s, false, u"bexa, how are you"_s},
        {u"bexa open spotify"_s, false, u"bexa open spotify"_s},
        {u"open spotify"_s, false, u"open spotify"_s},
    };
    for (const Case& c : cases) {
        QString text = c.heard;
        EXPECT_EQ(UtteranceRules::stripWakeWord(text), c.removed) << qPrintable(c.heard);
        EXPECT_EQ(text, c.left) << qPrintable(c.heard);
    }
}

TEST(UtteranceRules, CommandVerbsAndTheirNotice)
{
    EXPECT_TRUE(UtteranceRules::startsWithCommandVerb(u"“Open,” the door"_s));
    EXPECT_TRUE(UtteranceRules::startsWithCommandVerb(u"  EMAIL my landlord"_s));
    EXPECT_FALSE(UtteranceRules::startsWithCommandVerb(u"opening hours"_s));
    EXPECT_FALSE(UtteranceRules::startsWithCommandVerb(u""_s));
    EXPECT_EQ(UtteranceRules::couldNotDo(u"..open the pod bay doors."_s),
        u"I couldn't do “open the pod bay doors”. Try: “open YouTube”, “play lo-fi music”, “message Lenno on "
        u"WhatsApp saying…”, “draft an email to Mirta about…”, “search Google for…”."_s);
}

TEST(UtteranceRules, AnAnswerStaysLongerTheLongerItIs)
{
    const auto words = [](int n) { return QStringList(n, u"word"_s).join(u"  "_s); };
    EXPECT_DOUBLE_EQ(UtteranceRules::answerSeconds(words(5)), 6);
    EXPECT_DOUBLE_EQ(UtteranceRules::answerSeconds(words(40)), 18);
    EXPECT_DOUBLE_EQ(UtteranceRules::answerSeconds(words(100)), 30);
}

TEST(UtteranceRules, TypedTextIsSpacedFromItsNeighbours)
{
    struct Case {
        std::optional<QChar> before;
        std::optional<QChar> after;
        QString text;
        QString typed;
    };
    const Case cases[] = {
        {u'o', std::nullopt, u"hello"_s, u" hello"_s},
        {u'(', std::nullopt, u"hello"_s, u"hello"_s},
        {u'\u201C', std::nullopt, u"hello"_s, u"hello"_s},
        {u' ', std::nullopt, u"hello"_s, u"hello"_s},
        {u'.', std::nullopt, u"hello"_s, u" hello"_s},
        {u'o', std::nullopt, u"“quoted”"_s, u"“quoted”"_s},
        {std::nullopt, u'w', u"hello"_s, u"hello "_s},
        {std::nullopt, u',', u"hello"_s, u"hello"_s},
        {std::nullopt, u'w', u"hello "_s, u"hello "_s},
        {u'a', u'b', u"mid"_s, u" mid "_s},
        {std::nullopt, std::nullopt, u"hello"_s, u"hello"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtteranceRules::spaced(c.text, c.before, c.after), c.typed) << qPrintable(c.text);
}

TEST(UtteranceRules, ACorrectionIsAddedFirstAndAppliedFromTheSecondTime)
{
    AppSettings settings;
    const QList<CorrectionLearner::Fix> fixes {{u"lenno"_s, u"Lennox"_s}};
    EXPECT_EQ(UtteranceRules::learn(fixes, settings), QStringList {u"Lennox"_s});
    EXPECT_EQ(settings.dictionaryWords, QStringList {u"Lennox"_s});
    EXPECT_TRUE(settings.learnedFixes.isEmpty());

    EXPECT_EQ(UtteranceRules::learn(fixes, settings), QStringList {}) << "already in the dictionary";
    EXPECT_EQ(settings.fixCounts.value(u"lenno→Lennox"_s), 2);
    EXPECT_EQ(settings.learnedFixes.value(u"lenno"_s), u"Lennox"_s);

    settings.dictionaryWords = {u"ACME"_s};
    EXPECT_EQ(UtteranceRules::learn({{u"akme"_s, u"Acme"_s}, {u"teh"_s, u"the"_s}}, settings), QStringList {});
    EXPECT_EQ(settings.fixCounts.value(u"akme→Acme"_s), 1);
    EXPECT_FALSE(settings.fixCounts.contains(u"teh→the"_s)) << "an ordinary word is not worth learning";
}

TEST(UtteranceRules, DictationTakesTheUsersWordsToneAndSnippets)
{
    AppSettings settings;
    settings.learnedFixes.insert(u"lenno"_s, u"Lennox"_s);
    settings.snippets = {Snippet {u"my address"_s, u"12 High Street"_s}};
    EXPECT_EQ(UtteranceRules::styled(u"Send it to lenno at my address."_s, AppKind::other, settings),
        u"Send it to Lennox at 12 High Street."_s);
}

} // namespace
