#include "Support/QStringPrinter.h"

#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Levenshtein.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/WholeWord.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

const QString decomposedCafe = QStringLiteral("cafe\u0301"); // "é" written as "e" and a combining accent
const QString namaste = QStringLiteral("नमस्ते");

TEST(Graphemes, countsUserPerceivedCharacters)
{
    const struct {
        QString text;
        qsizetype characters;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {decomposedCafe, 4},
        {namaste, 3}, // न म स्ते: the vowel sign and the conjunct stay together
        {QStringLiteral("👍🏽"), 1},
        {QStringLiteral("🇮🇳"), 1},
        {QStringLiteral("a\r\nb"), 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Graphemes::count(c.text), c.characters) << c.text.toStdString();
        EXPECT_EQ(Graphemes::split(c.text).size(), c.characters) << c.text.toStdString();
        EXPECT_EQ(Graphemes::split(c.text).join(QString()), c.text);
    }
}

TEST(Graphemes, classifiesACharacterByItsFirstCodePoint)
{
    const QStringList devanagari = Graphemes::split(namaste);
    EXPECT_TRUE(Graphemes::isLetter(devanagari.last())); // "ते": a consonant with its vowel sign
    EXPECT_TRUE(Graphemes::isLetter(QStringLiteral("e\u0301")));
    EXPECT_TRUE(Graphemes::isNumber(QStringLiteral("७")));
    EXPECT_TRUE(Graphemes::isNumber(QStringLiteral("½")));
    EXPECT_TRUE(Graphemes::isUpper(QStringLiteral("É")));
    EXPECT_TRUE(Graphemes::isLetter(QStringLiteral("𝒜"))); // outside the basic plane
    EXPECT_FALSE(Graphemes::isUpper(QStringLiteral("é")));
    EXPECT_FALSE(Graphemes::isLetter(QStringLiteral("👍🏽")));
    EXPECT_FALSE(Graphemes::isLetter(QString()));
}

TEST(Levenshtein, countsEditsOverCharacters)
{
    const struct {
        QString a;
        QString b;
        qsizetype distance;
    } cases[] = {
        {"", "", 0},
        {"", "abc", 3},
        {"abc", "", 3},
        {"kitten", "sitting", 3},
        {"kubernetis", "kubernetes", 1},
        {"flaw", "lawn", 2},
        {QStringLiteral("café"), "cafe", 1},
        {decomposedCafe, QStringLiteral("café"), 1}, // compared exactly, not by canonical form
        {namaste, QStringLiteral("नमस्तो"), 1},
        {"Tavrin", "tavrin", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Levenshtein::distance(c.a, c.b), c.distance) << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(Trim, stripsEveryPunctuationCategoryAtTheEndsOnly)
{
    EXPECT_EQ(Trim::punctuation(u"(Hello)!"), "Hello");
    EXPECT_EQ(Trim::punctuation(QStringLiteral("¿Qué?")), QStringLiteral("Qué"));
    EXPECT_EQ(Trim::punctuation(QStringLiteral("«mot»")), "mot");
    EXPECT_EQ(Trim::punctuation(u"it's"), "it's");
    EXPECT_EQ(Trim::punctuation(u"--"), "");
    EXPECT_EQ(Trim::punctuation(u"$5+"), "$5+"); // symbols are no punctuation
    EXPECT_EQ(Trim::punctuation(u"\"5.\"", u".:"), "5.");
    EXPECT_EQ(Trim::punctuation(QStringLiteral("नमस्ते।")), namaste);
}

TEST(WholeWord, replacesOnlyWholeWordsInAnyCase)
{
    const struct {
        QString text;
        QString word;
        QString replacement;
        QString expected;
    } cases[] = {
        {"Kevin's call", "kevin", "Kovan", "Kovan's call"},
        {"KEVIN and kevin", "kevin", "Kovan", "Kovan and Kovan"},
        {"kevinx xkevin kevin2", "kevin", "Kovan", "kevinx xkevin kevin2"},
        {"(kevin)", "kevin", "Kovan", "(Kovan)"},
        {"a.b axb", "a.b", "ok", "ok axb"}, // the word matches literally
        {"call kevin", "kevin", "$1 \\1 \\", "call $1 \\1 \\"}, // and so does the replacement
        {"anything", "", "x", "anything"}, // an empty word matches nothing
        {QStringLiteral("Zoë's"), QStringLiteral("zoë"), "Zoe", "Zoe's"},
        {QStringLiteral("Zoëy"), QStringLiteral("zoë"), "Zoe", QStringLiteral("Zoëy")},
        // A combining mark belongs to the letter before it: neither word ends inside a character.
        {decomposedCafe, "cafe", "bar", decomposedCafe},
        {namaste, QStringLiteral("नमस"), "x", namaste},
        {QStringLiteral("राम जी"), QStringLiteral("राम"), "Ram", QStringLiteral("Ram जी")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeWord::replace(c.text, c.word, c.replacement), c.expected) << c.text.toStdString();
}

TEST(WholeWord, containsAPhraseOnlyAsWholeWords)
{
    const struct {
        QString text;
        QString phrase;
        bool expected;
    } cases[] = {
        {"Pull requests · GitHub — Mozilla Firefox", "github", true},
        {"Inbox — Mozilla Firefox", "x", false},
        {"Compose Mail - me@example.org - Gmail", "compose  mail", true},
        {"Drafts (2) - me@example.org - Gmail", "draft", false},
        {"C++ (programming language)", "c++", true},
        {"Anything", " ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeWord::contains(c.text, c.phrase), c.expected)
            << c.text.toStdString() << " / " << c.phrase.toStdString();
}

TEST(WholeWord, patternThatDoesNotCompileLeavesTheTextUnchanged)
{
    EXPECT_EQ(WholeWord::replacePattern("open (it", "(", "x"), "open (it");
    EXPECT_EQ(WholeWord::replacePattern("new   york", "new\\s+york", "New York"), "New York");
    EXPECT_EQ(WholeWord::replacePattern("a or b", "a|b", "c"), "c or c");
}

} // namespace
