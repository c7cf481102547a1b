#include "Support/QStringPrinter.h"

#include "OstrelCore/Scripts/Script.h"
#include "OstrelCore/Scripts/ScriptText.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace ostrel {
void PrintTo(const ScriptWord& w, std::ostream* out)
{
    *out << '{' << w.display.toStdString() << ", " << w.normalized.toStdString() << (w.startsParagraph ? ", ¶}" : "}");
}
} // namespace ostrel

namespace {

ScriptWord word(const QString& display, const QString& normalized, bool opens = false)
{
    return {display, normalized, opens};
}

TEST(ScriptWords, SplitAtSpacesAndTabsWithParagraphsAtLaterLines)
{
    struct Case {
        const char* name;
        QString body;
        QList<ScriptWord> expected;
    };
    const Case cases[] = {
        {"Empty", QString(), {}},
        {"SpacesAndTabsOnly", u"Hello   world\tagain  "_s,
            {word(u"Hello"_s, u"hello"_s), word(u"world"_s, u"world"_s), word(u"again"_s, u"again"_s)}},
        {"BlankLineBetween", u"a\n\nb"_s, {word(u"a"_s, u"a"_s), word(u"b"_s, u"b"_s, true)}},
        {"LeadingBlankLines", u"\n\nfirst second\nthird"_s,
            {word(u"first"_s, u"first"_s), word(u"second"_s, u"second"_s), word(u"third"_s, u"third"_s, true)}},
        {"CarriageReturnLineFeed", u"One two\r\nThree\r\n\r\nFour"_s,
            {word(u"One"_s, u"one"_s), word(u"two"_s, u"two"_s), word(u"Three"_s, u"three"_s, true),
                word(u"Four"_s, u"four"_s, true)}},
        {"EveryNewlineCharacter", u"a\u000Bb\u000Cc\rd\u0085e\u2028f\u2029g"_s,
            {word(u"a"_s, u"a"_s), word(u"b"_s, u"b"_s, true), word(u"c"_s, u"c"_s, true), word(u"d"_s, u"d"_s, true),
                word(u"e"_s, u"e"_s, true), word(u"f"_s, u"f"_s, true), word(u"g"_s, u"g"_s, true)}},
        // Other white space stays inside a word.
        {"NoBreakSpaceStaysInside", u"ten\u00A0km"_s, {word(u"ten\u00A0km"_s, u"tenkm"_s)}},
        {"PunctuationKeptForDisplay", u"Well— … 3:45 Don't"_s,
            {word(u"Well—"_s, u"well"_s), word(u"…"_s, QString()), word(u"3:45"_s, u"345"_s),
                word(u"Don't"_s, u"dont"_s)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptText::words(c.body), c.expected) << c.name;
}

TEST(ScriptWords, NormalizingKeepsLettersMarksAndNumbers)
{
    const std::pair<QString, QString> cases[] = {{u"Don't"_s, u"dont"_s}, {u"3:45"_s, u"345"_s}, {u"-"_s, QString()},
        {u"ÉCOLE!"_s, u"école"_s}, {u"nai\u0308ve"_s, u"nai\u0308ve"_s}, {u"हिंदी,"_s, u"हिंदी"_s},
        {u"½-time"_s, u"½time"_s}, {u"👍🏽"_s, QString()}, {u"Straße"_s, u"straße"_s}};
    for (const auto& [text, normalized] : cases)
        EXPECT_EQ(ScriptText::normalize(text), normalized) << text.toStdString();
}

TEST(ScriptReading, WordCountAndTimeAtOneHundredFiftyWordsAMinute)
{
    const QDateTime made(QDate(2025, 1, 1), QTime(9, 0), QTimeZone::utc());
    const auto script = [&](const QString& body) { return Script(u"ID"_s, u"T"_s, body, made); };
    EXPECT_EQ(script(QString()).wordCount(), 0);
    EXPECT_DOUBLE_EQ(script(QString()).estimatedSeconds(), 0);
    EXPECT_DOUBLE_EQ(script(u"one"_s).estimatedSeconds(), 0.4);
    EXPECT_DOUBLE_EQ(script(u"word "_s.repeated(150)).estimatedSeconds(), 60);
    EXPECT_EQ(script(u"a — b\n\nc"_s).wordCount(), 4);
    EXPECT_EQ(script(QString()).updatedAt, made);
}

TEST(ScriptTitle, FirstNonEmptyLineCutAfterSevenWords)
{
    const std::pair<QString, QString> cases[] = {
        {QString(), u"Untitled script"_s},
        {u"  My talk  \nmore"_s, u"My talk"_s},
        {u"\r\n\r\n\tOpening  remarks\r\nrest"_s, u"Opening  remarks"_s},
        {u"one two three four five six seven eight"_s, u"one two three four five six seven…"_s},
        {u"one  two three four five six   seven"_s, u"one  two three four five six   seven"_s},
        {u"one two three four five six seven eight nine"_s, u"one two three four five six seven…"_s},
        // A blank first line is not skipped: only empty ones are.
        {u"   \nReal text"_s, u"Untitled script"_s},
        {u"\u2003Wide\u2003"_s, u"Wide"_s},
    };
    for (const auto& [body, title] : cases)
        EXPECT_EQ(Script::titleFrom(body), title) << body.toStdString();
}

} // namespace
