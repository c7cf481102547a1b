#pragma once

#include "OstrelCore/Reports/XLSXStyle.h"

#include <QDateTime>
#include <QString>

#include <variant>

namespace ostrel {

// One worksheet cell: a value of one kind with its style. Two cells are equal when kind, value
// and style are.
class XLSXCell {
public:
    enum class Kind { text, number, integer, duration, date, time, dateTime, percent, empty };
    using Value = std::variant<std::monostate, QString, double, qint64, QDateTime>;

    static XLSXCell text(QString value, XLSXStyle style) { return {Kind::text, std::move(value), style}; }
    static XLSXCell number(double value, XLSXStyle style) { return {Kind::number, value, style}; }
    static XLSXCell integer(qint64 value, XLSXStyle style) { return {Kind::integer, value, style}; }
    // Seconds, written as a fraction of a day.
    static XLSXCell duration(double seconds, XLSXStyle style) { return {Kind::duration, seconds, style}; }
    // The local day only.
    static XLSXCell date(const QDateTime& instant, XLSXStyle style) { return {Kind::date, instant, style}; }
    // The local time of day only.
    static XLSXCell time(const QDateTime& instant, XLSXStyle style) { return {Kind::time, instant, style}; }
    static XLSXCell dateTime(const QDateTime& instant, XLSXStyle style) { return {Kind::dateTime, instant, style}; }
    // A fraction: 0.25 shows as 25 %.
    static XLSXCell percent(double fraction, XLSXStyle style) { return {Kind::percent, fraction, style}; }
    // No cell element; the column is still counted.
    static XLSXCell empty() { return {Kind::empty, std::monostate {}, XLSXStyle::general}; }

    Kind kind() const { return m_kind; }
    const Value& value() const { return m_value; }
    XLSXStyle style() const { return m_style; }

    bool operator==(const XLSXCell&) const = default;

private:
    // The value is built in place from its alternative: moving a whole variant made GCC warn about
    // the alternatives it does not hold.
    template <typename Alternative>
    XLSXCell(Kind kind, Alternative&& value, XLSXStyle style)
        : m_kind(kind)
        , m_value(std::in_place_type<std::decay_t<Alternative>>, std::forward<Alternative>(value))
        , m_style(style)
    {
    }

    Kind m_kind;
    Value m_value;
    XLSXStyle m_style;
};

} // namespace ostrel
