#include "OstrelCore/Tracking/DayStats.h"

#include "TrackingTime.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ostrel;
using namespace trackingtest;
using namespace Qt::StringLiterals;

namespace {

WorkSessionRecord row(const QString& id, const QDateTime& start, const QDateTime& lastActive, qint64 active,
    const std::optional<QDateTime>& ended = {})
{
    return {id, u"2024-03-05"_s, start, lastActive, ended, active, ended ? std::optional(u"away"_s) : std::nullopt};
}

WorkSessionRecord ended(const QString& id, const QDateTime& start, const QDateTime& end, qint64 active)
{
    return row(id, start, end, active, end);
}

QString spanText(const DayStats::Span& span)
{
    return clockText(span.start) + u'-' + clockText(span.end);
}

QString describe(const DayStats& s)
{
    QStringList segments;
    for (const DayStats::Span& span : s.segments)
        segments.append(spanText(span));
    return u"first %1 total %2 breaks %3 longest %4 lastBreak %5 segments %6"_s
        .arg(s.firstStart ? clockText(*s.firstStart) : u"-"_s)
        .arg(s.totalActiveSeconds)
        .arg(s.breaks)
        .arg(s.longestStretchSeconds)
        .arg(s.lastBreak ? spanText(*s.lastBreak) : u"-"_s, segments.join(u' '));
}

} // namespace

TEST(DayStats, StretchesJoinAcrossGapsBelowTheThreshold)
{
    const WorkTracker::Session live {u"LIVE"_s, u"2024-03-05"_s, at(9, 0), at(10, 0), 1799.5};
    struct Case {
        const char* name;
        QList<WorkSessionRecord> sessions;
        std::optional<WorkTracker::Session> current;
        double threshold;
        QString expected;
    };
    const Case cases[] = {
        {"nothing yet", {}, {}, 300, u"first - total 0 breaks 0 longest 0 lastBreak - segments "_s},
        {"one session", {ended(u"A"_s, at(9, 0), at(10, 0), 3600)}, {}, 300,
            u"first 09:00:00 total 3600 breaks 0 longest 3600 lastBreak - segments 09:00:00-10:00:00"_s},
        {"a four-minute gap joins",
            {ended(u"A"_s, at(9, 0), at(10, 0), 3600), ended(u"B"_s, at(10, 4), at(11, 0), 3360)}, {}, 300,
            u"first 09:00:00 total 6960 breaks 0 longest 6960 lastBreak - segments 09:00:00-11:00:00"_s},
        {"a gap of the threshold is a break",
            {ended(u"A"_s, at(9, 0), at(10, 0), 3600), ended(u"B"_s, at(10, 5), at(11, 0), 3300)}, {}, 300,
            u"first 09:00:00 total 6900 breaks 1 longest 3600 lastBreak 10:00:00-10:05:00 "
            "segments 09:00:00-10:00:00 10:05:00-11:00:00"_s},
        {"a gap one second short of the threshold joins",
            {ended(u"A"_s, at(9, 0), at(10, 0), 3600), ended(u"B"_s, at(10, 4, 59), at(11, 0), 3300)}, {}, 300,
            u"first 09:00:00 total 6900 breaks 0 longest 6900 lastBreak - segments 09:00:00-11:00:00"_s},
        {"the live session replaces its stored row and counts rounded", {row(u"LIVE"_s, at(9, 0), at(9, 30), 1000)},
            live, 300, u"first 09:00:00 total 1800 breaks 0 longest 1800 lastBreak - segments 09:00:00-10:00:00"_s},
        {"an open row ends at its last activity, an ended one at its end",
            {row(u"A"_s, at(8, 0), at(8, 30), 1800), row(u"B"_s, at(9, 0), at(9, 20), 1200, at(9, 40))}, {}, 300,
            u"first 08:00:00 total 3000 breaks 1 longest 1800 lastBreak 08:30:00-09:00:00 "
            "segments 08:00:00-08:30:00 09:00:00-09:40:00"_s},
        {"a session inside a longer one folds in without shortening it",
            {ended(u"A"_s, at(9, 0), at(12, 0), 7000), ended(u"B"_s, at(10, 0), at(10, 30), 1000)}, {}, 300,
            u"first 09:00:00 total 8000 breaks 0 longest 8000 lastBreak - segments 09:00:00-12:00:00"_s},
        {"threshold 0: touching sessions stay apart but note no last break",
            {ended(u"A"_s, at(9, 0), at(10, 0), 3600), ended(u"B"_s, at(10, 0), at(11, 0), 3500)}, {}, 0,
            u"first 09:00:00 total 7100 breaks 1 longest 3600 lastBreak - segments 09:00:00-10:00:00 10:00:00-11:00:00"_s},
        {"the last break is the gap before the last stretch",
            {ended(u"A"_s, at(8, 0), at(9, 0), 3600), ended(u"B"_s, at(9, 30), at(10, 0), 1800)},
            WorkTracker::Session {u"NOW"_s, u"2024-03-05"_s, at(11, 0), at(12, 0), 3599.4}, 300,
            u"first 08:00:00 total 8999 breaks 2 longest 3600 lastBreak 10:00:00-11:00:00 "
            "segments 08:00:00-09:00:00 09:30:00-10:00:00 11:00:00-12:00:00"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(DayStats::compute(c.sessions, c.current, c.threshold)), c.expected) << c.name;
}

TEST(DayStats, OrderOfDistinctRowsDoesNotMatter)
{
    QList<WorkSessionRecord> rows {ended(u"A"_s, at(8, 0), at(9, 0), 3600), ended(u"B"_s, at(9, 2), at(9, 30), 1600),
        ended(u"C"_s, at(11, 0), at(12, 0), 3500), ended(u"D"_s, at(13, 0), at(13, 10), 600)};
    const QString expected = describe(DayStats::compute(rows, {}, 300));
    EXPECT_EQ(expected,
        u"first 08:00:00 total 9300 breaks 2 longest 5200 lastBreak 12:00:00-13:00:00 "
        "segments 08:00:00-09:30:00 11:00:00-12:00:00 13:00:00-13:10:00"_s);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    do {
        EXPECT_EQ(describe(DayStats::compute(rows, {}, 300)), expected);
    } while (std::next_permutation(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; }));
}

TEST(DayStats, EqualityIgnoresTheInstantsOfSegments)
{
    const DayStats running = DayStats::compute({ended(u"A"_s, at(9, 0), at(10, 0), 3600)}, {}, 300);
    DayStats moved = running;
    moved.segments[0].end = at(10, 30);
    EXPECT_EQ(moved, running);
    EXPECT_EQ(qHash(moved), qHash(running));

    DayStats longerBreak = DayStats::compute(
        {ended(u"A"_s, at(9, 0), at(10, 0), 3600), ended(u"B"_s, at(10, 5), at(11, 0), 3300)}, {}, 300);
    const DayStats base = longerBreak;
    EXPECT_EQ(base.lastBreakSeconds(), 300);
    longerBreak.lastBreak->end = at(10, 6);
    EXPECT_NE(longerBreak, base);
    longerBreak.lastBreak.reset();
    EXPECT_NE(longerBreak, base);
    EXPECT_EQ(longerBreak.lastBreakSeconds(), std::nullopt);
    DayStats oneMoreSegment = base;
    oneMoreSegment.segments.append(oneMoreSegment.segments.last());
    EXPECT_NE(oneMoreSegment, base);
}
