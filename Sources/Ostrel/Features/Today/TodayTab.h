#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

class AppModel;
class LocalDay;
struct TodayHover;

// The notch's Today tab: the working day at a glance (or a past day the user stepped back to),
// its three figures, the applications of a time window and a strip of dots for the day or week.
struct TodayTab {
    AppModel& model;

    static constexpr int defaultRecentMinutes = 90;
    // Between the dots of both strips.
    static constexpr double gap = 3;

    viewkit::View body() const;
    // The same tab of the same model.
    bool operator==(const TodayTab& other) const { return &model == &other.model; }

private:
    struct Card;
    viewkit::View summary() const;
    viewkit::View todaySummary() const;
    viewkit::View pastSummary(const LocalDay& day) const;
    QString pastSubtitle(const LocalDay& day) const;
    viewkit::View stats() const;
    viewkit::View footer(const TodayHover& hover) const;
};

} // namespace ostrel
