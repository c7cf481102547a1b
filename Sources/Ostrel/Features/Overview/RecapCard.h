#pragma once

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Tracking/RewindSummary.h"
#include "ViewKit/View.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace ostrel {

// "Your day": time worked, start, breaks, longest stretch, top applications, a dot per hour and
// chips of the day's captures. Always drawn dark. For sharing it draws its own gradient card,
// larger dots and the application's mark, ready to be rendered as a picture.
struct RecapCard {
    RewindSummary summary;
    double longestStretch = 0;
    std::optional<QDateTime> firstStart;
    // The share of each hour worked, midnight first; the chart shows only with exactly 24.
    QList<double> hours;
    bool forSharing = false;
    QDateTime now;
    // Whose weekday, month and time words and hour of `now` the card uses.
    Calendar calendar = Calendar::system();

    // The width the card is laid out at for sharing, in points; it is rendered at twice that.
    static constexpr double shareWidth = 560;

    viewkit::View body() const;
    viewkit::View stat(const QString& label, const QString& value) const;
};

} // namespace ostrel
