#include "Ostrel/Features/Today/TodayTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/BreakNudge.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Ostrel/Features/Today/DayStrip.h"
#include "Ostrel/Features/Today/SummaryStat.h"
#include "Ostrel/Features/Today/TimerControl.h"
#include "Ostrel/Features/Today/TodayDetail.h"
#include "Ostrel/Features/Today/TodayHover.h"
#include "Ostrel/Features/Today/TodayText.h"
#include "Ostrel/Features/Today/WeekStrip.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/DateText.h"
#include "ViewKit/Reading.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

View figure(const QString& value, const QString& caption)
{
    return VStack(0, HorizontalAlignment::leading,
        {
            Text(value)
                .font(Font::system(28, Font::Weight::semibold, Font::Design::rounded))
                .foregroundColor(Palette::notchInk),
            Text(caption).font(Typography::caption()).foregroundColor(Palette::notchSecondary),
        });
}

// A nudge to take a break, reading the time worked that it reports.
struct Nudge {
    AppModel& model;

    View body() const
    {
        const std::optional<WorkTracker::Session>& current = model.tracker.get().current();
        return View(BreakNudge {current ? current->activeSeconds : 0, model})
            .padding(EdgeInsets {10, 14, 10, 14})
            .background(RoundedRectangle(14, RoundedCornerStyle::continuous).fill(Tint::today.opacity(0.18)));
    }
};

View summaryHeader(const std::pair<bool, QString>& workingSince)
{
    return CardHeader {workingSince.first ? QStringLiteral("laptopcomputer") : QStringLiteral("figure.walk"),
        QStringLiteral("Today"), workingSince.second, Tint::today, std::nullopt};
}

View summaryFigure(const std::pair<QString, QString>& shown)
{
    return figure(shown.first, shown.second);
}

View breakProgress(const DotMeter& meter)
{
    return View(meter).help(QStringLiteral("Progress toward a suggested break"));
}

View stat(const SummaryStat& shown)
{
    return shown;
}

} // namespace

// The tab as it is laid out: the same for as long as a break nudge shows or not. Its lines read
// their own figures, so that the model's tick draws only the figures whose text it changed.
struct TodayTab::Card {
    TodayTab tab;
    bool nudging;

    bool operator==(const Card&) const = default;

    View body() const
    {
        AppModel& model = tab.model;
        const TodayHover hover {
            state<std::optional<TimeWindow>>(),
            state<std::optional<DotGrid::Cell>>(),
            state<std::optional<int>>(),
        };
        const State<int> recentMinutes = state(defaultRecentMinutes);

        ViewList rows;
        if (nudging)
            rows.push_back(Nudge {model});
        rows.push_back(TintCard {Tint::today, 12,
            VStack(10, HorizontalAlignment::leading,
                {
                    HStack(10, VerticalAlignment::top,
                        {
                            tab.summary().frame(158, std::nullopt, Alignment::leading),
                            tab.stats(),
                            View(TodayDetail {model, hover.hovered, recentMinutes})
                                .frame(FrameLimits {
                                    .maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading}),
                        })
                        .frame(FrameLimits {.maxHeight = infinity}),
                    tab.footer(hover),
                })});
        return VStack(8, std::move(rows));
    }
};

View TodayTab::body() const
{
    return Card {*this, model.nudgePending.get() && model.tracker.get().current().has_value()};
}

View TodayTab::summary() const
{
    const std::optional<LocalDay> day = model.pastDay();
    return day ? pastSummary(*day) : todaySummary();
}

View TodayTab::todaySummary() const
{
    AppModel& m = model;
    const auto active = [&m] {
        const std::optional<WorkTracker::Session>& current = m.tracker.get().current();
        return current ? current->activeSeconds : 0;
    };
    return VStack(8, HorizontalAlignment::leading,
        {
            Reading<std::pair<bool, QString>> {[&m] {
                                                   const std::optional<QDateTime> first = m.dayStats.get().firstStart;
                                                   return std::pair(m.tracker.get().current().has_value(),
                                                       first ? QStringLiteral("Started ")
                                                               + DateText::shortTime(*first, m.clock().calendar())
                                                             : QStringLiteral("Not started yet"));
                                               },
                &summaryHeader},
            Reading<std::pair<QString, QString>> {[&m, active] {
                                                      if (m.tracker.get().current())
                                                          return std::pair(compactDuration(active()),
                                                              QStringLiteral("since your last break"));
                                                      return std::pair(QStringLiteral("Away"),
                                                          QStringLiteral("for ") + compactDuration(m.idleSeconds.get())
                                                              + QStringLiteral(", not counted"));
                                                  },
                &summaryFigure},
            Reading<DotMeter> {[&m, active] {
                                   return DotMeter {.fraction
                                       = active() / std::max(1.0, double(m.settings().breakAfterMinutes) * 60),
                                       .tint = Tint::today,
                                       .count = 16,
                                       .dot = 6,
                                       .gap = 2.5};
                               },
                &breakProgress},
            Spacer(0),
            TimerControl {model},
        });
}

View TodayTab::pastSummary(const LocalDay& day) const
{
    const DayStats stats = model.viewedStats.get();
    const Calendar calendar = model.clock().calendar();
    QString caption = QStringLiteral("nothing tracked that day");
    if (stats.firstStart) {
        caption = DateText::shortTime(*stats.firstStart, calendar) + QStringLiteral(" – ")
            + (stats.segments.isEmpty() ? QStringLiteral("…")
                                        : DateText::shortTime(stats.segments.last().end, calendar));
    }
    AppModel& m = model;
    return VStack(8, HorizontalAlignment::leading,
        {
            CardHeader {QStringLiteral("calendar"), model.dayTitle(day), pastSubtitle(day), Tint::today, std::nullopt},
            figure(
                stats.totalActiveSeconds >= 1 ? compactDuration(double(stats.totalActiveSeconds)) : QStringLiteral("—"),
                caption),
            Spacer(0),
            pillButton(QStringLiteral("Back to today"), QStringLiteral("arrow.uturn.forward"), false,
                [&m] { m.showDay(std::nullopt); }),
        });
}

QString TodayTab::pastSubtitle(const LocalDay& day) const
{
    // Calendar days between the two keys: a daylight-saving change never makes a 23-hour day count as none.
    const DateComponents from = day.components();
    const DateComponents to = model.today.get().components();
    qint64 days = 0;
    if (from.year && to.year) {
        days = QDate(int(*from.year), int(*from.month), int(*from.day))
                   .daysTo(QDate(int(*to.year), int(*to.month), int(*to.day)));
    }
    if (days > 1)
        return QString::number(days) + QStringLiteral(" days ago");
    const Calendar calendar = model.clock().calendar();
    return DateText::format(day.startDate(calendar), DateText::Fields::abbreviatedWeekdayDayMonth, calendar);
}

View TodayTab::stats() const
{
    const bool past = model.pastDay().has_value();
    AppModel& m = model;
    // Each card reads the day's figures itself, so that a tick that leaves its texts as they were
    // draws nothing.
    const auto card = [&m, past](SummaryStat (*shown)(const DayStats&, bool, const Calendar&)) {
        return Reading<SummaryStat> {[&m, past, shown] {
                                         return shown(
                                             past ? m.viewedStats.get() : m.dayStats.get(), past, m.clock().calendar());
                                     },
            &stat};
    };
    return HStack(8,
        {
            card([](const DayStats& stats, bool past, const Calendar& calendar) {
                return SummaryStat {QStringLiteral("laptopcomputer"), Tint::memory, QStringLiteral("Worked"),
                    compactDuration(double(stats.totalActiveSeconds)),
                    stats.firstStart ? QStringLiteral("since ") + DateText::shortTime(*stats.firstStart, calendar)
                                     : (past ? QStringLiteral("that day") : QStringLiteral("today")),
                    104, 24};
            }),
            card([](const DayStats& stats, bool past, const Calendar&) {
                const std::optional<double> lastBreak = stats.lastBreakSeconds();
                return SummaryStat {QStringLiteral("cup.and.saucer.fill"), Tint::shelf, QStringLiteral("Breaks"),
                    QString::number(stats.breaks),
                    lastBreak ? QStringLiteral("last ") + compactDuration(*lastBreak)
                              : (past ? QStringLiteral("none") : QStringLiteral("none yet")),
                    104, 24};
            }),
            card([](const DayStats& stats, bool, const Calendar&) {
                return SummaryStat {QStringLiteral("flame.fill"), Tint::apps, QStringLiteral("Longest"),
                    compactDuration(double(stats.longestStretchSeconds)), QStringLiteral("best stretch"), 104, 24};
            }),
        });
}

View TodayTab::footer(const TodayHover& hover) const
{
    if (model.todayMode.get() == TodayMode::week)
        return WeekStrip {model, hover};
    return DayStrip {model, hover};
}

} // namespace ostrel
