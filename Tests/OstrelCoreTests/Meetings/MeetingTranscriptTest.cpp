#include "Support/QStringPrinter.h"

#include "OstrelCore/Meetings/MeetingNotes.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

using Segment = MeetingNotes::Segment;
using Speaker = MeetingNotes::Speaker;

namespace ostrel {
void PrintTo(const MeetingNotes::Segment& s, std::ostream* out)
{
    *out << toString(s.speaker).toStdString() << " [" << s.start << ", " << s.end << "] \"" << s.text.toStdString()
         << '"';
}
} // namespace ostrel

namespace {

Segment you(double start, double end, const QString& text)
{
    return {start, end, Speaker::you, text};
}

Segment them(double start, double end, const QString& text)
{
    return {start, end, Speaker::others, text};
}

struct MergeCase {
    const char* name;
    QList<Segment> you;
    QList<Segment> others;
    QList<Segment> expected;
};

void PrintTo(const MergeCase& c, std::ostream* out)
{
    *out << c.name;
}

class MergeTest : public testing::TestWithParam<MergeCase> { };

TEST_P(MergeTest, GivesOneConversation)
{
    EXPECT_EQ(MeetingNotes::merge(GetParam().you, GetParam().others), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MergeTest,
    testing::Values(
        // Half a second of a two-second segment is too little overlap to call it an echo.
        MergeCase {"ShortOverlapKeepsTheWords", {you(0, 2, u"we ship on friday"_s)},
            {them(1.5, 3, u"we ship on friday"_s)},
            {you(0, 2, u"we ship on friday"_s), them(1.5, 3, u"we ship on friday"_s)}},
        MergeCase {"HalfTheWordsUnderEnoughOverlapIsAnEcho", {you(0, 2, u"We ship, on Monday"_s)},
            {them(1, 3, u"so we SHIP tomorrow"_s)}, {them(1, 3, u"so we SHIP tomorrow"_s)}},
        MergeCase {"RepeatedWordsCountEachTime", {you(10, 11, u"ok ok yes"_s)}, {them(10, 11, u"ok then"_s)},
            {them(10, 11, u"ok then"_s)}},
        MergeCase {"FewerThanHalfTheWordsStay", {you(10, 11, u"ok yes sure"_s)}, {them(10, 11, u"ok then"_s)},
            {you(10, 11, u"ok yes sure"_s), them(10, 11, u"ok then"_s)}},
        // Below a tenth of a second the overlap must pass 0.03 s rather than a share of the length.
        MergeCase {"TinySegmentNeedsMoreThanThreeHundredths", {you(1, 1.05, u"yes"_s)}, {them(1, 1.02, u"yes"_s)},
            {you(1, 1.05, u"yes"_s), them(1, 1.02, u"yes"_s)}},
        MergeCase {"TinySegmentEchoed", {you(1, 1.05, u"yes"_s)}, {them(1, 1.04, u"yes"_s)}, {them(1, 1.04, u"yes"_s)}},
        MergeCase {"EchoIsTestedAgainstEveryCallSegment", {you(0, 2, u"send the deck"_s)},
            {them(0, 1.5, u"hello"_s), them(1.6, 2, u"deck"_s), them(0.5, 2, u"the deck"_s)},
            {them(0, 2, u"hello the deck deck"_s)}},
        MergeCase {"PunctuationOnlyIsNoEchoButBlankGoes", {you(0, 1, u"?!"_s), you(10, 11, u" \t "_s)},
            {them(0, 1, u"?!"_s), them(20, 21, u"\u2003"_s)}, {you(0, 1, u"?!"_s), them(0, 1, u"?!"_s)}},
        MergeCase {"LineBreaksAloneAreNotBlank", {you(0, 1, u"\n"_s)}, {}, {you(0, 1, u"\n"_s)}},
        MergeCase {"SameSpeakerJustUnderFourSecondsJoins", {you(0, 1, u"Hello"_s), you(4.9, 6, u"  there "_s)}, {},
            {you(0, 6, u"Hello there"_s)}},
        MergeCase {"FourSecondsApartStaySeparate", {you(0, 1, u"Hello"_s), you(5, 6, u"there"_s)}, {},
            {you(0, 1, u"Hello"_s), you(5, 6, u"there"_s)}},
        MergeCase {"AnotherSpeakerBetweenPreventsTheJoin", {you(0, 1, u"Hello"_s), you(2, 3, u"again"_s)},
            {them(1.2, 1.8, u"Hi"_s)}, {you(0, 1, u"Hello"_s), them(1.2, 1.8, u"Hi"_s), you(2, 3, u"again"_s)}},
        // An overlapping turn keeps the later end; its start and speaker stay.
        MergeCase {"OverlapKeepsTheLaterEnd", {}, {them(0, 5, u"long one"_s), them(1, 2, u"short"_s)},
            {them(0, 5, u"long one short"_s)}},
        MergeCase {"EqualStartsPutTheMicrophoneFirst", {you(3, 4, u"mine"_s)}, {them(3, 3.5, u"theirs"_s)},
            {you(3, 4, u"mine"_s), them(3, 3.5, u"theirs"_s)}},
        MergeCase {"NothingGivesNothing", {}, {}, {}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(MeetingCommands, SpokenRequestsToTheAssistantAreRemoved)
{
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"Hey Bexo, stop taking notes."_s, std::nullopt},
        {u"Bexo please start the meeting notes now"_s, u"now"_s},
        {u"Bexo, remind me to take notes"_s, u"Bexo, remind me to take notes"_s},
        {u"BEXO FINISH NOTES"_s, std::nullopt},
        // The double space left by the removal collapses once; a run of three becomes two.
        {u"Right.  Bexo, end the notes. Thanks"_s, u"Right.  Thanks"_s},
        {u"bexo take notes ok"_s, u"ok"_s},
        {u"Hey bexo. begin notes!"_s, std::nullopt},
        {u"Let's take notes on the budget"_s, u"Let's take notes on the budget"_s},
        {u"  plain text\t"_s, u"plain text"_s},
        {u"...."_s, std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const QList<Segment> result = MeetingNotes::withoutCommands({them(1.5, 7.25, text)});
        if (expected)
            EXPECT_EQ(result, QList<Segment> {them(1.5, 7.25, *expected)}) << text.toStdString();
        else
            EXPECT_TRUE(result.isEmpty()) << text.toStdString();
    }
}

TEST(MeetingClock, MinutesBelowAnHourAndHoursFromOne)
{
    const std::pair<double, QString> cases[] = {{0, u"0:00"_s}, {7, u"0:07"_s}, {59.99, u"0:59"_s}, {65, u"1:05"_s},
        {754, u"12:34"_s}, {3599, u"59:59"_s}, {3600, u"1:00:00"_s}, {3727, u"1:02:07"_s}, {36000, u"10:00:00"_s}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(MeetingNotes::clock(seconds), text) << seconds;
}

TEST(MeetingTranscript, OneLabelledLinePerSegment)
{
    EXPECT_EQ(MeetingNotes::transcriptText({you(5.7, 7, u"Can everyone hear me?"_s), them(760, 765, u"Yes."_s)}),
        u"You (0:05): Can everyone hear me?\nOthers (12:40): Yes."_s);
    EXPECT_EQ(MeetingNotes::transcriptText({}), QString());
}

TEST(MeetingTranscript, ChunksCutAtLineFeedsOnly)
{
    struct Case {
        QString text;
        qsizetype limit;
        QStringList expected;
    };
    const Case cases[] = {
        {u"abcd\nefghi"_s, 10, {u"abcd\nefghi"_s}},
        {u"abcd\nefghi"_s, 9, {u"abcd"_s, u"efghi"_s}},
        {QString(), 0, {QString()}},
        // A line longer than the limit is a chunk of its own, uncut.
        {u"ab\nabcdefgh\ncd"_s, 4, {u"ab"_s, u"abcdefgh"_s, u"cd"_s}},
        // Empty lines stay inside a chunk, and add nothing to an empty one.
        {u"aa\n\nbb\ncc"_s, 5, {u"aa\n"_s, u"bb\ncc"_s}},
        {u"aaaa\n\nbb"_s, 4, {u"aaaa"_s, u"bb"_s}},
        // Characters, not code units: each "é" is an e with a combining accent.
        {u"e\u0301e\u0301\ne\u0301e\u0301"_s, 5, {u"e\u0301e\u0301\ne\u0301e\u0301"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetingNotes::chunks(c.text, c.limit), c.expected) << c.text.toStdString() << " / " << c.limit;
}

TEST(MeetingSegment, KeyedFormRoundTripsAndRejectsIncompleteRecords)
{
    const Segment segment = them(1.25, 3.5, u"Hi there"_s);
    const QJsonObject encoded = segment.encoded();
    EXPECT_EQ(QJsonDocument(encoded).toJson(QJsonDocument::Compact),
        R"({"end":3.5,"speaker":"others","start":1.25,"text":"Hi there"})");
    EXPECT_EQ(Segment::decoded(encoded), segment);

    const char* broken[] = {
        R"({"end":3.5,"speaker":"others","text":"Hi"})",
        R"({"start":1,"end":3.5,"speaker":"them","text":"Hi"})",
        R"({"start":1,"end":3.5,"speaker":"Others","text":"Hi"})",
        R"({"start":1,"end":3.5,"speaker":"you","text":7})",
        R"({"start":"1","end":3.5,"speaker":"you","text":"Hi"})",
    };
    for (const char* json : broken)
        EXPECT_EQ(Segment::decoded(QJsonDocument::fromJson(json).object()), std::nullopt) << json;
}

} // namespace
