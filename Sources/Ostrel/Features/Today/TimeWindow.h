#pragma once

#include <QDateTime>
#include <QString>

namespace ostrel {

// A stretch of the day with a heading: what the Today tab's detail column lists.
struct TimeWindow {
    QDateTime from;
    QDateTime to;
    QString title;

    bool operator==(const TimeWindow&) const = default;
};

} // namespace ostrel
