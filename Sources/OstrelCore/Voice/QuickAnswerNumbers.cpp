// How the quick answers read and write numbers.
#include "OstrelCore/Voice/QuickAnswers.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace ostrel::QuickAnswers {

namespace {

// Qt sets the C library's locale from the environment, so a German user's strtod would stop at
// "2.5"; parsing goes through a C locale of its own instead.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// Thousands: "5k" is 5000.
std::optional<double> thousands(const QString& word)
{
    if (!word.endsWith(u'k'))
        return std::nullopt;
    if (const std::optional<double> value = decimal(word.chopped(1)))
        return *value * 1000;
    return std::nullopt;
}

bool nearWhole(double value, double tolerance)
{
    return std::abs(value - std::round(value)) < tolerance;
}

} // namespace

std::optional<double> decimal(const QString& word)
{
    const QByteArray bytes = word.toUtf8();
    if (bytes.isEmpty())
        return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale());
    if (end != bytes.constData() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<double> numbersIn(const QString& text)
{
    std::vector<double> numbers;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (std::optional<double> value = decimal(word))
            numbers.push_back(*value);
        else if (std::optional<double> value = thousands(word))
            numbers.push_back(*value);
    }
    return numbers;
}

std::optional<double> percentValue(const QString& text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const qsizetype sign = words.indexOf(QStringLiteral("%"));
    if (sign < 1)
        return std::nullopt;
    return decimal(words[sign - 1]);
}

std::optional<double> number(const QString& word)
{
    if (std::optional<double> value = thousands(word))
        return value;
    if (std::optional<double> value = decimal(word.endsWith(u'.') ? word.chopped(1) : word))
        return value;
    if (const auto known = wordNumbers().constFind(word); known != wordNumbers().constEnd())
        return *known;
    return std::nullopt;
}

std::optional<double> evaluate(const std::vector<double>& numbers, const QStringList& operators)
{
    if (numbers.empty() || qsizetype(numbers.size()) != operators.size() + 1)
        return std::nullopt;
    std::vector<double> values = numbers;
    QStringList pending = operators;

    // Combines the pairs joined by the operators of one precedence level, left to right.
    const auto pass = [&values, &pending](const QStringList& level) {
        for (qsizetype i = 0; i < pending.size();) {
            if (!level.contains(pending[i])) {
                ++i;
                continue;
            }
            const double left = values[i];
            const double right = values[i + 1];
            double combined = 0;
            if (pending[i] == u"^") {
                combined = std::pow(left, right);
            } else if (pending[i] == u"*") {
                combined = left * right;
            } else {
                if (right == 0)
                    return false;
                combined = pending[i] == u"/" ? left / right : std::fmod(left, right);
            }
            values[i] = combined;
            values.erase(values.begin() + i + 1);
            pending.removeAt(i);
        }
        return true;
    };
    if (!pass({QStringLiteral("^")}) || !pass({QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("%")}))
        return std::nullopt;

    double result = values.front();
    for (qsizetype i = 0; i < pending.size(); ++i)
        result = pending[i] == u"+" ? result + values[i + 1] : result - values[i + 1];
    return result;
}

QString trim(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (nearWhole(value, 0.000001) && std::abs(value) < 1e15)
        return QString::number(qint64(std::round(value)));
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString money(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return trim(value);
    // Adding zero turns a negative zero into zero, which no amount should show as "-0".
    const QString amount
        = nearWhole(value, 0.005) ? locale.toString(std::round(value) + 0.0, 'f', 0) : locale.toString(value, 'f', 2);
    return locale.territory() == QLocale::India ? QStringLiteral("₹") + amount : amount;
}

QString duration(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    if (std::abs(seconds) < 3600)
        return QString::number(seconds / 60) + QStringLiteral(" min");
    if (seconds % 3600 < 60)
        return QString::number(hours) + QStringLiteral(" h");
    return QString::number(hours) + QStringLiteral(" h ") + QString::number(minutes) + QStringLiteral(" min");
}

const QHash<QString, double>& wordNumbers()
{
    static const QHash<QString, double> table {
        {"a", 1},
        {"an", 1},
        {"one", 1},
        {"two", 2},
        {"three", 3},
        {"four", 4},
        {"five", 5},
        {"six", 6},
        {"seven", 7},
        {"eight", 8},
        {"nine", 9},
        {"ten", 10},
        {"fifteen", 15},
        {"twenty", 20},
        {"thirty", 30},
        {"forty", 40},
        {"forty-five", 45},
        {"fifty", 50},
        {"sixty", 60},
        {"ninety", 90},
        {"half", 0.5},
    };
    return table;
}

} // namespace ostrel::QuickAnswers
