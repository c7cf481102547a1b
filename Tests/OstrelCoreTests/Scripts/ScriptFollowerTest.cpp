#include "Support/QStringPrinter.h"

#include "OstrelCore/Scripts/ScriptFollower.h"
#include "OstrelCore/Scripts/ScriptText.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

ScriptFollower follower(const QString& body)
{
    return ScriptFollower(ScriptText::words(body));
}

// Feeds each transcript in turn, as the recogniser revises its text, and records the place after
// each one.
QList<qsizetype> positionsAfter(ScriptFollower& f, const QStringList& transcripts)
{
    QList<qsizetype> positions;
    for (const QString& t : transcripts) {
        f.update(t);
        positions.append(f.position());
    }
    return positions;
}

TEST(ScriptFollowing, FollowsASpokenTranscript)
{
    struct Case {
        const char* name;
        QString script;
        QStringList transcripts;
        QList<qsizetype> positions;
    };
    const Case cases[] = {
        {"PunctuationIgnored", u"Hello, world! How are you"_s, {u"hello world"_s, u"hello world"_s}, {2, 2}},
        {"GrowingTranscript", u"Hello, world! How are you"_s,
            {u"hello"_s, u"hello world"_s, u"hello world how"_s, u"hello world how are you"_s}, {1, 2, 3, 5}},
        // An exact word of four or more characters may jump ahead; a short one may not.
        {"LongExactWordSkipsAhead", u"one two three four five six"_s, {u"four"_s}, {4}},
        {"ShortWordFarAheadIsIgnored", u"one two three four five six"_s, {u"six"_s}, {0}},
        {"NextButOneMatches", u"one two three four five six"_s, {u"two"_s}, {2}},
        {"OutsideTheWindow", u"alpha beta gamma delta epsilon zeta theta iota kappa"_s, {u"kappa"_s}, {0}},
        {"LastWordOfTheWindow", u"alpha beta gamma delta epsilon zeta theta kappa"_s, {u"kappa"_s}, {8}},
        // "the" is looked at again from the new place and finds the next "the".
        {"RepeatedWordReexamined", u"the cat the dog"_s, {u"the"_s, u"the cat"_s}, {1, 3}},
        {"ShrinkingTranscriptNeverMovesBack", u"we will ship the new release on friday"_s,
            {u"we will ship the new"_s, u"we will ship"_s, u"we will ship the new release"_s}, {5, 5, 6}},
        {"NumbersWrittenDifferently", u"In 1990 we had 3 offices"_s, {u"in 19"_s, u"in 19 90 we had three"_s}, {2, 4}},
        {"NearSpellings", u"Speak quickly about the presentation"_s, {u"speak quikly about the pres"_s}, {5}},
        {"SkippedWordsCountAsRead", u"First we review the quarterly numbers today"_s, {u"first quarterly"_s}, {5}},
        {"PunctuationOnly", u"one two"_s, {u"..."_s, u"— !"_s}, {0, 0}},
        {"EndOfScriptSkipsEverything", u"short script"_s, {u"short script more words script"_s}, {2}},
    };
    for (const Case& c : cases) {
        ScriptFollower f = follower(c.script);
        EXPECT_EQ(positionsAfter(f, c.transcripts), c.positions) << c.name;
    }
}

TEST(ScriptFollowing, CountsTokensOfTheCurrentTranscriptOnly)
{
    ScriptFollower f = follower(u"hello world and more words here"_s);
    f.update(u"hello world ..."_s);
    EXPECT_EQ(f.consumedSpoken(), 2);
    // A new recognition session starts over at its first token; the place stays.
    f.resetTranscript();
    EXPECT_EQ(f.consumedSpoken(), 0);
    EXPECT_EQ(f.position(), 2);
    f.update(u"and"_s);
    EXPECT_EQ(f.position(), 3);
    EXPECT_EQ(f.consumedSpoken(), 1);
    // Without the reset, the long earlier transcript would have hidden these tokens.
    f.update(u"and more words"_s);
    EXPECT_EQ(f.position(), 5);
}

TEST(ScriptFollowing, JumpIsClampedAndTheOnlyWayBack)
{
    ScriptFollower f = follower(u"a b c d"_s);
    f.jump(3);
    EXPECT_EQ(f.position(), 3);
    f.jump(-3);
    EXPECT_EQ(f.position(), 0);
    f.jump(99);
    EXPECT_EQ(f.position(), 4);
    EXPECT_TRUE(f.isFinished());
    f.update(u"a b c d"_s);
    EXPECT_TRUE(f.isFinished());
    EXPECT_EQ(f.consumedSpoken(), 4);
    f.jump(1);
    EXPECT_FALSE(f.isFinished());
}

TEST(ScriptFollowing, EmptyScriptIsFinishedFromTheStart)
{
    ScriptFollower f = follower(QString());
    EXPECT_TRUE(f.isFinished());
    f.update(u"some words spoken"_s);
    EXPECT_EQ(f.position(), 0);
    EXPECT_EQ(f.consumedSpoken(), 3);
}

TEST(ScriptFollowing, MatchingRules)
{
    struct Case {
        const char* spoken;
        const char* word;
        bool matches;
    };
    const Case cases[] = {
        {"hello", "hello", true},
        {"", "", true},
        {"", "a", false},
        {"a", "", false},
        // Numbers compare by their leading digits, and only with numbers.
        {"19", "1990", true},
        {"1990", "1990", true},
        {"1990s", "1990", true},
        {"1991", "1990", false},
        {"third", "3rd", false},
        {"3rd", "third", false},
        {"٣", "3", false},
        {"३०", "३", true},
        // Prefixes of four or more characters.
        {"hous", "house", true},
        {"pres", "presentation", true},
        {"present", "presentation", true},
        {"pre", "presentation", false},
        {"houses", "hous", true},
        // One edit on words of five or more characters.
        {"quikly", "quickly", true},
        {"recieve", "receive", false},
        {"teh", "the", false},
        {"wrld", "world", true},
        {"word", "cord", false},
        {"cafe", "cafe\u0301s", false},
        {"cafe\u0301", "cafe\u0301s", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScriptFollower::matches(QString::fromUtf8(c.spoken), QString::fromUtf8(c.word)), c.matches)
            << c.spoken << " / " << c.word;
    }
}

TEST(ScriptFollowing, EditDistanceGivesUpOnLengthsFarApart)
{
    EXPECT_EQ(ScriptFollower::editDistance(u"kitten"_s, u"sitting"_s), 3);
    EXPECT_EQ(ScriptFollower::editDistance(u"abc"_s, u"abcdef"_s), 3);
    EXPECT_EQ(ScriptFollower::editDistance(u"abcdef"_s, u"ab"_s), 3);
    EXPECT_EQ(ScriptFollower::editDistance(u"recieve"_s, u"receive"_s), 2);
    EXPECT_EQ(ScriptFollower::editDistance(u"e\u0301"_s, u"e"_s), 1);
}

} // namespace
