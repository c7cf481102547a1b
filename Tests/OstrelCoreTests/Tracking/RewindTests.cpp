#include "OstrelCore/Tracking/Rewind.h"

#include "TrackingTime.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace trackingtest;
using namespace Qt::StringLiterals;

namespace {

constexpr double minBreak = 300;

WorkSessionRecord session(const QString& id, const QDateTime& start, const QDateTime& end, qint64 active)
{
    return {id, u"2024-03-05"_s, start, end, end, active, u"away"_s};
}

ShelfItem shelf(const QString& id, ShelfKind kind, const QDateTime& createdAt)
{
    return {id, kind, u"/tmp/"_s + id, std::nullopt, id, true, false, createdAt};
}

ClipboardItem copy(const QString& id, const QDateTime& createdAt)
{
    return {id, ClipboardKind::text, u"text "_s + id, std::nullopt, id, std::nullopt, 6, false, createdAt};
}

AppInterval appInterval(const QString& bundleId, const QDateTime& start, const QDateTime& end)
{
    return {u"I-"_s + bundleId, u"2024-03-05"_s, bundleId, bundleId, std::nullopt, start, end};
}

QString describe(const RewindBlock& b)
{
    QStringList apps;
    for (const AppSlice& slice : b.apps)
        apps.append(u"%1:%2"_s.arg(slice.bundleId).arg(slice.seconds));
    QStringList events;
    for (const RewindEvent& event : b.events)
        events.append(event.id);
    QString text = u"%1 %2-%3"_s.arg(
        b.kind == RewindBlock::Kind::work ? u"work"_s : u"away"_s, clockText(b.start), clockText(b.end));
    if (b.kind == RewindBlock::Kind::work)
        text += u" active %1 apps [%2] events [%3]"_s.arg(b.activeSeconds).arg(apps.join(u' '), events.join(u' '));
    if (b.isCurrent)
        text += u" current"_s;
    return text;
}

QStringList describe(const QList<RewindBlock>& blocks)
{
    QStringList lines;
    for (const RewindBlock& block : blocks)
        lines.append(describe(block));
    return lines;
}

} // namespace

TEST(Rewind, ADayWithEventsSinceTheStoryStart)
{
    const QDateTime from = at(8, 0);
    const QList<WorkSessionRecord> sessions {
        session(u"X"_s, at(7, 0), at(8, 0), 3600), // ended exactly at the story's start
        session(u"A"_s, at(7, 30), at(8, 20), 2800), // begins before the story: keeps its full seconds
        session(u"B"_s, at(8, 23), at(9, 0), 2000), session(u"C"_s, at(9, 30), at(10, 15), 2500),
        session(u"LIVE"_s, at(11, 0), at(11, 5), 100), // the live session's own, stale row
    };
    const WorkTracker::Session live {u"LIVE"_s, u"2024-03-05"_s, at(11, 0), at(11, 39), 1500};
    const QList<AppInterval> intervals {appInterval(u"editor"_s, at(7, 55), at(8, 50)),
        appInterval(u"browser"_s, at(8, 50), at(9, 10)), appInterval(u"editor"_s, at(9, 30), at(10, 0)),
        appInterval(u"terminal"_s, at(10, 0), at(10, 15)), appInterval(u"browser"_s, at(11, 0), at(11, 40))};
    const QList<ShelfItem> shelfItems {shelf(u"early"_s, ShelfKind::screenshot, at(7, 50)),
        shelf(u"shot"_s, ShelfKind::screenshot, at(8, 10)), shelf(u"rec"_s, ShelfKind::recording, at(9, 0)),
        shelf(u"memo"_s, ShelfKind::voice, at(9, 15)), shelf(u"doc"_s, ShelfKind::file, at(10, 0))};
    const QList<ClipboardItem> copies {copy(u"late"_s, at(11, 50)), copy(u"pause"_s, at(9, 15))};

    const auto blocks = Rewind::blocks(sessions, live, intervals, shelfItems, copies, from, at(11, 40), minBreak);
    EXPECT_EQ(describe(blocks),
        (QStringList {
            u"work 08:00:00-09:00:00 active 4800 apps [editor:3000 browser:600] "
            "events [shelf-shot shelf-rec shelf-memo copy-pause]"_s,
            u"away 09:00:00-09:30:00"_s,
            u"work 09:30:00-10:15:00 active 2500 apps [editor:1800 terminal:900] events [shelf-doc]"_s,
            u"away 10:15:00-11:00:00"_s,
            u"work 11:00:00-11:40:00 active 1500 apps [browser:2400] events [copy-late] current"_s,
        }));

    const RewindSummary summary = Rewind::summary(blocks, from, true);
    EXPECT_EQ(summary.since, from);
    EXPECT_TRUE(summary.sinceBoot);
    EXPECT_EQ(summary.activeSeconds, 8800);
    EXPECT_EQ(summary.breaks, 2);
    EXPECT_EQ(summary.screenshots, 2);
    EXPECT_EQ(summary.copies, 2);
    EXPECT_EQ(summary.voiceNotes, 1);
    EXPECT_EQ(summary.topApps,
        (QList<AppSlice> {{u"editor"_s, u"editor"_s, std::nullopt, 4800},
            {u"browser"_s, u"browser"_s, std::nullopt, 3000}, {u"terminal"_s, u"terminal"_s, std::nullopt, 900}}));
    EXPECT_EQ(blocks[0].screenshots(), 2);
    EXPECT_EQ(blocks[0].copies(), 1);
    EXPECT_EQ(blocks[1].duration(), 1800);
}

TEST(Rewind, BlocksFollowTheBreakThreshold)
{
    const QDateTime from = at(8, 0);
    struct Case {
        const char* name;
        QList<WorkSessionRecord> sessions;
        QDateTime now;
        QStringList expected;
    };
    const Case cases[] = {
        {"a gap of exactly the threshold is a break",
            {session(u"A"_s, at(9, 0), at(10, 0), 3600), session(u"B"_s, at(10, 5), at(10, 30), 1500)}, at(10, 34),
            {u"work 09:00:00-10:00:00 active 3600 apps [] events []"_s, u"away 10:00:00-10:05:00"_s,
                u"work 10:05:00-10:30:00 active 1500 apps [] events []"_s}},
        {"a gap one second shorter joins",
            {session(u"A"_s, at(9, 0), at(10, 0), 3600), session(u"B"_s, at(10, 4, 59), at(10, 30), 1500)}, at(10, 34),
            {u"work 09:00:00-10:30:00 active 5100 apps [] events []"_s}},
        {"a session inside a longer one is absorbed",
            {session(u"A"_s, at(9, 0), at(11, 0), 7000), session(u"B"_s, at(9, 30), at(10, 0), 1000)}, at(11, 1),
            {u"work 09:00:00-11:00:00 active 8000 apps [] events []"_s}},
        {"the absence still going on ends the story", {session(u"A"_s, at(9, 0), at(10, 0), 3600)}, at(10, 5),
            {u"work 09:00:00-10:00:00 active 3600 apps [] events []"_s, u"away 10:00:00-10:05:00 current"_s}},
        {"a short absence at the end is no block yet", {session(u"A"_s, at(9, 0), at(10, 0), 3600)}, at(10, 4, 59),
            {u"work 09:00:00-10:00:00 active 3600 apps [] events []"_s}},
        {"nothing after the story's start", {session(u"A"_s, at(7, 0), at(8, 0), 3600)}, at(10, 0), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(Rewind::blocks(c.sessions, {}, {}, {}, {}, from, c.now, minBreak)), c.expected) << c.name;
}

TEST(Rewind, TrailingAbsenceIsNoBreakAndEventsGoToTheWorkBefore)
{
    const QDateTime from = at(8, 0);
    const QList<WorkSessionRecord> sessions {session(u"A"_s, at(9, 0), at(10, 0), 3600)};
    const QList<ShelfItem> items {shelf(u"before"_s, ShelfKind::file, at(8, 30)),
        shelf(u"atEnd"_s, ShelfKind::screenshot, at(10, 0)), shelf(u"away"_s, ShelfKind::voice, at(10, 30))};
    const auto blocks = Rewind::blocks(sessions, {}, {}, items, {}, from, at(11, 0), minBreak);
    EXPECT_EQ(describe(blocks),
        (QStringList {u"work 09:00:00-10:00:00 active 3600 apps [] events [shelf-before shelf-atEnd shelf-away]"_s,
            u"away 10:00:00-11:00:00 current"_s}));

    const RewindSummary summary = Rewind::summary(blocks, from, false);
    EXPECT_EQ(summary.breaks, 0);
    EXPECT_EQ(summary.screenshots, 1);
    EXPECT_EQ(summary.voiceNotes, 1);
    EXPECT_EQ(summary.copies, 0);
}

TEST(Rewind, AnEventOnTheBoundOfTwoWorkBlocksGoesToTheEarlier)
{
    // With no break threshold, touching sessions stay two blocks with an empty absence between.
    const QList<WorkSessionRecord> sessions {
        session(u"A"_s, at(9, 0), at(10, 0), 3600), session(u"B"_s, at(10, 0), at(11, 0), 3600)};
    const auto blocks
        = Rewind::blocks(sessions, {}, {}, {shelf(u"bound"_s, ShelfKind::file, at(10, 0))}, {}, at(8, 0), at(11, 0), 0);
    EXPECT_EQ(describe(blocks),
        (QStringList {u"work 09:00:00-10:00:00 active 3600 apps [] events [shelf-bound]"_s, u"away 10:00:00-10:00:00"_s,
            u"work 10:00:00-11:00:00 active 3600 apps [] events []"_s, u"away 11:00:00-11:00:00 current"_s}));
}

TEST(Rewind, NoSessionsTellNoStory)
{
    const auto blocks = Rewind::blocks({}, {}, {appInterval(u"editor"_s, at(9, 0), at(10, 0))},
        {shelf(u"shot"_s, ShelfKind::screenshot, at(9, 0))}, {copy(u"c"_s, at(9, 5))}, at(8, 0), at(12, 0), minBreak);
    EXPECT_TRUE(blocks.isEmpty());
    RewindSummary empty;
    empty.since = at(8, 0);
    EXPECT_EQ(Rewind::summary(blocks, at(8, 0), false), empty);
}

TEST(Rewind, EventKindsFollowTheCapturedItem)
{
    const std::pair<ShelfKind, RewindEvent::Kind> cases[] = {{ShelfKind::screenshot, RewindEvent::Kind::screenshot},
        {ShelfKind::recording, RewindEvent::Kind::screenshot}, {ShelfKind::file, RewindEvent::Kind::file},
        {ShelfKind::voice, RewindEvent::Kind::voiceNote}};
    for (const auto& [shelfKind, eventKind] : cases) {
        const ShelfItem item = shelf(u"S"_s, shelfKind, at(9, 0));
        const RewindEvent event = RewindEvent::fromShelf(item);
        EXPECT_EQ(event.kind, eventKind) << toString(shelfKind).toStdString();
        EXPECT_EQ(event.id, u"shelf-S"_s);
        EXPECT_EQ(std::get<ShelfItem>(event.item), item);
    }
    const RewindEvent copied = RewindEvent::fromCopy(copy(u"C"_s, at(9, 0)));
    EXPECT_EQ(copied.kind, RewindEvent::Kind::copy);
    EXPECT_EQ(copied.id, u"copy-C"_s);
    EXPECT_EQ(copied.time, at(9, 0));
}

TEST(Rewind, StoryStartsAtTheBootOnlyWhenItFallsOnTheDay)
{
    struct Case {
        const char* name;
        std::optional<QDateTime> boot;
        std::optional<QDateTime> firstActivity;
        Rewind::StoryStart expected;
    };
    const QDateTime dayStart = at(0, 0);
    const Case cases[] = {
        {"booted this morning", at(7, 45), at(8, 0), {at(7, 45), true}},
        {"booted exactly at the day's start", dayStart, at(8, 0), {dayStart, true}},
        {"booted yesterday, worked today", at(22, 0, 0, -1), at(8, 0), {at(8, 0), false}},
        {"booted yesterday, no activity", at(22, 0, 0, -1), std::nullopt, {dayStart, false}},
        {"boot unknown", std::nullopt, at(8, 0), {at(8, 0), false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rewind::storyStart(c.boot, dayStart, c.firstActivity), c.expected) << c.name;
}

TEST(Rewind, BlockIdsWriteTheStartAsTheShortestRoundTripDecimal)
{
    const auto block = [](RewindBlock::Kind kind, qint64 msecsSinceEpoch) {
        RewindBlock b;
        b.kind = kind;
        b.start = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, QTimeZone::utc());
        b.end = b.start;
        return b;
    };
    const std::pair<RewindBlock, const char*> cases[] = {
        {block(RewindBlock::Kind::work, 1709629200000), "work-1709629200.0"},
        {block(RewindBlock::Kind::away, 1709629200123), "away-1709629200.123"},
        {block(RewindBlock::Kind::work, 1709629200500), "work-1709629200.5"},
        {block(RewindBlock::Kind::work, 0), "work-0.0"},
        {block(RewindBlock::Kind::away, -1500), "away--1.5"},
    };
    for (const auto& [b, id] : cases)
        EXPECT_EQ(b.id(), QString::fromLatin1(id));
}
