#include "Support/QStringPrinter.h"

#include "OstrelCore/Meetings/MeetingNotes.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/Graphemes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

using Segment = MeetingNotes::Segment;
using Speaker = MeetingNotes::Speaker;
using Summary = MeetingNotes::Summary;

namespace ostrel {
void PrintTo(const MeetingNotes::Summary& s, std::ostream* out)
{
    *out << '"' << s.summary.toStdString() << "\" actions [" << s.actions.join(u" | ").toStdString() << "] points ["
         << s.points.join(u" | ").toStdString() << ']';
}
} // namespace ostrel

namespace {

Calendar berlin()
{
    return Calendar(QTimeZone("Europe/Berlin"), Qt::Monday, QLocale(QLocale::English, QLocale::UnitedStates));
}

// 14:05 on 3 June 2025 in Berlin.
const QDateTime started(QDate(2025, 6, 3), QTime(12, 5, 42), QTimeZone::utc());

TEST(MeetingSummaryReply, ReadsWellFormedAndSloppyReplies)
{
    struct Case {
        const char* name;
        QString reply;
        std::optional<Summary> expected;
    };
    const Case cases[] = {
        {"NoHeading", u"We talked about the launch.\n- ship it"_s, std::nullopt},
        {"OnlyNoActions", u"ACTION ITEMS:\n- None"_s, std::nullopt},
        {"EmptyReply", QString(), std::nullopt},
        {"SummaryOnTheHeadingLine", u"Summary: Short call."_s, Summary {u"Short call."_s, {}, {}}},
        {"WellFormed",
            u"SUMMARY:\nThe team agreed to ship on Friday.\nACTION ITEMS:\n- Lenno books the room\n"
            "KEY POINTS:\n- Friday release\n- Budget unchanged"_s,
            Summary {u"The team agreed to ship on Friday."_s, {u"Lenno books the room"_s},
                {u"Friday release"_s, u"Budget unchanged"_s}}},
        // Chatter before the first heading is skipped; every later line joins the summary, bullets
        // and all, until the next heading.
        {"SummaryOverSeveralLines",
            u"Here are your notes:\n\nSUMMARY:\nWe met.\n- It went well\n\tMirta checks the build.  \nKEY POINTS:\n* one"_s,
            Summary {u"We met. - It went well Mirta checks the build."_s, {}, {u"one"_s}}},
        {"SloppyBulletsCaseAndSpacing",
            u"  summary :  Quick sync.  \n \naction items\n- [ ] Send the deck to Mirta\n• Book the room\n"
            "* NONE\n-\nKey Points:\n•   Friday release\n-\nplain point"_s,
            Summary {u"Quick sync."_s, {u"Send the deck to Mirta"_s, u"Book the room"_s},
                {u"Friday release"_s, u"plain point"_s}}},
        // What follows a heading's colon on its own line is the section's first entry.
        {"ActionOnTheHeadingLine", u"ACTION ITEMS: - Call Kovan"_s, Summary {QString(), {u"Call Kovan"_s}, {}}},
        {"ActionsWithoutSummary", u"ACTION ITEMS: - Call Kovan\n- Call Lenno"_s,
            Summary {QString(), {u"Call Kovan"_s, u"Call Lenno"_s}, {}}},
        {"PointOnTheHeadingLine", u"KEY POINTS: Budget unchanged\n- Friday release"_s,
            Summary {QString(), {}, {u"Budget unchanged"_s, u"Friday release"_s}}},
        {"NoneOnTheHeadingLine", u"Summary: Met.\nACTION ITEMS: None"_s, Summary {u"Met."_s, {}, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetingNotes::parseSummary(c.reply), c.expected) << c.name;
}

TEST(MeetingSummaryRequest, InstructionsAreTheEightFixedLines)
{
    const QString& text = MeetingNotes::summaryInstructions();
    EXPECT_EQ(Graphemes::count(text), 353);
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].contains(u"\"You\" is the person taking the notes; \"Others\" is everyone else"));
    EXPECT_EQ(lines[4], u"- <task, with who and when if said> (or \"- None\")"_s);
    EXPECT_EQ(lines[7], u"Only use what was said. Don't invent names, dates or numbers."_s);
    // The instructions name exactly the headings the reply parser reads.
    EXPECT_EQ(MeetingNotes::parseSummary(text),
        (Summary {
            u"<2-4 sentences>"_s, {u"<task, with who and when if said> (or \"- None\")"_s}, {u"<point>"_s, lines[7]}}));
}

TEST(MeetingNotesDocument, FixtureMeetingWithSummaryAndTranscript)
{
    const Summary summary {u"We agreed to ship on Friday."_s, {u"Send the deck to Mirta"_s}, {}};
    const QList<Segment> segments {
        {1, 4, Speaker::you, u"Can everyone hear me?"_s}, {760, 765, Speaker::others, u"Let's ship on Friday."_s}};
    const QString expected = u"# Zoom call\n"
                             "\n"
                             "Tuesday, June 3, 2025 2:05 PM · 13 min · Zoom\n"
                             "\n"
                             "## Summary\n"
                             "\n"
                             "We agreed to ship on Friday.\n"
                             "\n"
                             "## Action items\n"
                             "\n"
                             "- [ ] Send the deck to Mirta\n"
                             "\n"
                             "## Transcript\n"
                             "\n"
                             "**You** (0:01): Can everyone hear me?  \n"
                             "**Others** (12:40): Let's ship on Friday.  \n"_s;
    EXPECT_EQ(MeetingNotes::markdown(u"Zoom call"_s, started, 790, u"Zoom"_s, summary, segments, berlin()), expected);
}

TEST(MeetingNotesDocument, SectionsFollowWhatTheSummaryHolds)
{
    const Summary pointsOnly {QString(), {}, {u"Budget unchanged"_s, u"Friday release"_s}};
    const QString document = MeetingNotes::markdown(u"Sync"_s, started, 60, std::nullopt, pointsOnly, {}, berlin());
    EXPECT_TRUE(document.endsWith(u"\n\n## Action items\n\n- None\n\n## Key points\n\n- Budget unchanged\n"
                                  "- Friday release\n\n## Transcript\n\n_Nothing was heard._\n"_s))
        << document.toStdString();
    EXPECT_FALSE(document.contains(u"## Summary"));
    EXPECT_TRUE(document.section(u'\n', 2, 2).endsWith(u" · 1 min")) << document.toStdString();

    const QString withoutSummary = MeetingNotes::markdown(
        u"Sync"_s, started, 60, std::nullopt, std::nullopt, {{0, 1, Speaker::you, u"Hi"_s}}, berlin());
    EXPECT_TRUE(withoutSummary.endsWith(u" min\n\n## Transcript\n\n**You** (0:00): Hi  \n"_s))
        << withoutSummary.toStdString();
}

TEST(MeetingNotesDocument, MinutesRoundHalfUpAndNeverShowZero)
{
    const std::pair<double, const char*> cases[] = {
        {0, " · 1 min"}, {20, " · 1 min"}, {89, " · 1 min"}, {90, " · 2 min"}, {150, " · 3 min"}, {3600, " · 60 min"}};
    for (const auto& [duration, ending] : cases) {
        const QString document
            = MeetingNotes::markdown(u"T"_s, started, duration, std::nullopt, std::nullopt, {}, berlin());
        EXPECT_TRUE(document.section(u'\n', 2, 2).endsWith(QString::fromUtf8(ending))) << duration;
    }
}

TEST(MeetingNotesFileName, StampInTheCalendarsZoneThenTheTitle)
{
    const std::pair<QString, QString> cases[] = {
        {u"Zoom call"_s, u"2025-06-03 14.05 Zoom call.md"_s},
        {u"Call: Q3/Q4"_s, u"2025-06-03 14.05 Call. Q3-Q4.md"_s},
        {QString(), u"2025-06-03 14.05 .md"_s},
        // Whatever the title, the name stays one name in the notes folder, and never a hidden one.
        {u"../../.ssh/authorized_keys"_s, u"2025-06-03 14.05 ..-..-.ssh-authorized_keys.md"_s},
        {u"/"_s, u"2025-06-03 14.05 -.md"_s},
    };
    for (const auto& [title, name] : cases) {
        const QString result = MeetingNotes::fileName(started, title, berlin());
        EXPECT_EQ(result, name);
        EXPECT_FALSE(result.contains(u'/'));
        EXPECT_FALSE(result.startsWith(u'.'));
    }
    EXPECT_EQ(MeetingNotes::fileName(started, u"Zoom call"_s, Calendar::gregorian(QTimeZone::utc())),
        u"2025-06-03 12.05 Zoom call.md"_s);
}

TEST(MeetingNotesFileName, ControlCharactersGoAndALongTitleIsCutToFitTheFileSystem)
{
    EXPECT_EQ(MeetingNotes::fileName(started, u"Sync\u0000with\tKovan\n"_s, berlin()),
        u"2025-06-03 14.05 Sync with Kovan .md"_s);
    // 300 three-byte letters, then one outside the basic plane, which is never cut in half.
    const QString longTitle = QString(300, QChar(0x4F1A)) + QString::fromUcs4(U"\U0001F4DE");
    for (const QString& title :
        {longTitle, QString(400, u'a'), QString(250, u'b') + QString::fromUcs4(U"\U0001F4DE")}) {
        const QString name = MeetingNotes::fileName(started, title, berlin());
        EXPECT_LE(name.toUtf8().size(), 255 - 3);
        EXPECT_TRUE(name.endsWith(u".md"_s));
        EXPECT_TRUE(name.startsWith(u"2025-06-03 14.05 "_s + title.left(5)));
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name) << "a character was cut in half";
    }
}

TEST(MeetingNotesFileName, SecondNotesOfTheSameMinuteAndTitleGetTheirOwnFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto taken = [&](const QString& name) { return QFile::exists(folder.filePath(name)); };
    QStringList written;
    for (int i = 0; i < 3; ++i) {
        const QString name = MeetingNotes::fileName(started, u"Weekly sync"_s, berlin(), taken);
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::NewOnly | QIODevice::WriteOnly)) << name.toStdString();
        file.write(QByteArray::number(i));
        written.append(name);
    }
    EXPECT_EQ(written,
        (QStringList {u"2025-06-03 14.05 Weekly sync.md"_s, u"2025-06-03 14.05 Weekly sync 2.md"_s,
            u"2025-06-03 14.05 Weekly sync 3.md"_s}));
    QFile first(folder.filePath(written[0]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "0");
}

TEST(MeetingApps, TableIsExactAndCaseSensitive)
{
    const QMap<QString, QString>& apps = MeetingNotes::meetingApps();
    EXPECT_EQ(apps.size(), 9);
    EXPECT_EQ(apps.value(u"us.zoom.xos"_s), u"Zoom"_s);
    EXPECT_EQ(apps.value(u"com.microsoft.teams"_s), apps.value(u"com.microsoft.teams2"_s));
    EXPECT_EQ(apps.value(u"com.skype.skype"_s), u"Skype"_s);
    EXPECT_FALSE(apps.contains(u"us.zoom.XOS"_s));
}

TEST(MeetingApps, WebMeetingFromTheWindowTitle)
{
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"Meet - abc-defg-hij - Google Chrome"_s, u"Google Meet"_s},
        {u"Standup – Google Meet"_s, u"Google Meet"_s},
        {u"https://meet.google.com/abc-defg-hij"_s, u"Google Meet"_s},
        {u"Weekly sync | Zoom Meeting"_s, u"Zoom"_s},
        {u"Zoom Workplace"_s, u"Zoom"_s},
        {u"Zoom"_s, std::nullopt},
        {u"Chat | Microsoft Teams"_s, std::nullopt},
        {u"Meeting with Lenno | Microsoft Teams"_s, u"Microsoft Teams"_s},
        {u"Call with Kovan | Microsoft Teams"_s, u"Microsoft Teams"_s},
        {u"Total recall | Microsoft Teams"_s, u"Microsoft Teams"_s},
        {u"Meeting notes - Google Docs"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(MeetingNotes::webMeeting(title), name) << title.toStdString();
}

} // namespace
