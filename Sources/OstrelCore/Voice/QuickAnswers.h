#pragma once

#include "OstrelCore/Voice/AssistantContext.h"
#include "OstrelCore/Voice/QuickAnswer.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ostrel {
class Calendar;
}

// Short spoken questions answered on the device without a network or a model: timers, tax and
// percentage sums, arithmetic, the day's work, the time and the date. Pure functions that never
// fail; no answer hands the question to the next stage. Numbers are read and written the same
// whatever the process locale; only amounts of money follow the user's locale.
namespace ostrel::QuickAnswers {

// The one operation callers use. `calendar` gives the time zone of the clock answers.
std::optional<QuickAnswer> answer(
    const QString& question, const AssistantContext& context, const Calendar& calendar, const QLocale& locale);

// The question lower-cased, currency signs, "?", "!" and thousands commas gone, "%" and
// "percent" as a word "%", one trailing full stop dropped, single spaces.
QString normalize(const QString& question);

// The answerers, each on a normalised question. A timer asked for zero minutes is 0.
std::optional<qint64> timerMinutes(const QString& text);
std::optional<QString> gst(const QString& text, const QLocale& locale);
std::optional<QString> percentOf(const QString& text, const QLocale& locale);
std::optional<QString> arithmetic(const QString& text, const QLocale& locale);
std::optional<QString> aboutDay(const QString& text, const AssistantContext& context);
std::optional<QString> clock(
    const QString& text, const QDateTime& now, const Calendar& calendar, const QLocale& locale);

// Reading numbers. Words that read as infinite or not a number ("inf", "nan") are no numbers.
// The value of a word that the C library's string-to-double conversion reads whole, in the C locale.
std::optional<double> decimal(const QString& word);
// Every word that reads as a decimal ("12", "2.5") or as thousands ("5k"), in order.
std::vector<double> numbersIn(const QString& text);
// The number before the first word "%"; none without one.
std::optional<double> percentValue(const QString& text);
// A decimal, thousands, a decimal with a closing full stop, or a word number ("two", "half").
std::optional<double> number(const QString& word);
// The value of numbers joined by the operators "^", "*", "/", "%", "+", "-" (one fewer than the
// numbers), with powers first, then products, quotients and remainders, then sums, left to right.
// None for a division or remainder by zero.
std::optional<double> evaluate(const std::vector<double>& numbers, const QStringList& operators);

// Writing numbers: a plain number ("12", "2.5", at most four decimals), an amount in the user's
// locale ("1,180", "₹1,180", "50.50") and a spoken duration ("1 h 30 min").
QString trim(double value);
QString money(double value, const QLocale& locale);
QString duration(qint64 seconds);

// "a", "an", "one" … "ninety", "half" with their values.
const QHash<QString, double>& wordNumbers();

} // namespace ostrel::QuickAnswers
