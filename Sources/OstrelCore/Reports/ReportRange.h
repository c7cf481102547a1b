#pragma once

#include "OstrelCore/Support/LocalDay.h"

#include <QList>
#include <QString>

#include <optional>

namespace ostrel {

class Calendar;

// The days a report covers: today, yesterday, the last seven days or a chosen span.
class ReportRange {
public:
    enum class Kind { today, yesterday, lastSevenDays, custom };

    static ReportRange today() { return ReportRange(Kind::today); }
    static ReportRange yesterday() { return ReportRange(Kind::yesterday); }
    static ReportRange lastSevenDays() { return ReportRange(Kind::lastSevenDays); }
    // The bounds may come in either order.
    static ReportRange custom(const LocalDay& from, const LocalDay& to) { return ReportRange(from, to); }

    Kind kind() const { return m_kind; }
    // The bounds of a custom span as given; none for the other kinds.
    const std::optional<LocalDay>& from() const { return m_from; }
    const std::optional<LocalDay>& to() const { return m_to; }

    // Oldest first. A custom span ends at `today` at the latest, is empty when it starts after
    // `today`, and holds at most the first 400 days from its lower bound.
    QList<LocalDay> days(const LocalDay& today, const Calendar& calendar) const;
    // "Tavrin Report.xlsx" without days, else the one day's key or "<first> to <last>".
    QString fileName(const LocalDay& today, const Calendar& calendar) const;

    bool operator==(const ReportRange&) const = default;

private:
    explicit ReportRange(Kind kind)
        : m_kind(kind)
    {
    }
    ReportRange(const LocalDay& from, const LocalDay& to)
        : m_kind(Kind::custom)
        , m_from(from)
        , m_to(to)
    {
    }

    Kind m_kind;
    std::optional<LocalDay> m_from;
    std::optional<LocalDay> m_to;
};

size_t qHash(const ReportRange& range, size_t seed = 0);

} // namespace ostrel
