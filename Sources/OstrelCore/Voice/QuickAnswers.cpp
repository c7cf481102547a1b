#include "OstrelCore/Voice/QuickAnswers.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Support/Whitespace.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace ostrel::QuickAnswers {

namespace {

using Phrases = std::initializer_list<const char*>;

bool containsAny(const QString& text, Phrases phrases)
{
    return std::any_of(
        phrases.begin(), phrases.end(), [&text](const char* phrase) { return text.contains(QLatin1String(phrase)); });
}

QStringList wordsOf(const QString& text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

constexpr qint64 longestTimerMinutes = 24 * 60;

// A timer of `minutes` spoken minutes, truncated and kept within one minute and one day.
qint64 timerLength(double minutes)
{
    return qint64(std::clamp<double>(std::trunc(minutes), 1, longestTimerMinutes));
}

const QStringList& arithmeticOperators()
{
    static const QStringList operators {"*", "/", "+", "-", "^", "%"};
    return operators;
}

bool isFiller(const QString& word)
{
    static const QStringList fillers {
        "what",
        "is",
        "calculate",
        "compute",
        "equals",
        "equal",
        "to",
        "the",
        "how",
        "much",
        "answer",
        "of",
        "=",
    };
    return fillers.contains(word);
}

// Spoken operators as symbols, one space each side so they stand as words.
QString spacedOperators(const QString& text)
{
    static const std::pair<const char*, const char*> spoken[] = {
        {" multiplied by ", " * "},
        {" times ", " * "},
        {" x ", " * "},
        {" into ", " * "},
        {" divided by ", " / "},
        {" over ", " / "},
        {" plus ", " + "},
        {" minus ", " - "},
        {" to the power of ", " ^ "},
        {" mod ", " % "},
    };
    QString spaced = u' ' + text + u' ';
    for (const auto& [words, symbol] : spoken)
        spaced.replace(QLatin1String(words), QLatin1String(symbol));
    spaced.replace(u'×', QStringLiteral(" * "));
    spaced.replace(u'÷', QStringLiteral(" / "));
    static const QRegularExpression digitXDigit(
        QStringLiteral(R"((\d)x(\d))"), QRegularExpression::UseUnicodePropertiesOption);
    spaced.replace(digitXDigit, QStringLiteral("\\1 * \\2"));
    for (const char* symbol : {"*", "/", "+", "-", "^"})
        spaced.replace(QLatin1String(symbol), QLatin1Char(' ') + QLatin1String(symbol) + QLatin1Char(' '));
    return spaced;
}

QString shownOperator(const QString& symbol)
{
    if (symbol == u"*")
        return QStringLiteral("×");
    if (symbol == u"/")
        return QStringLiteral("÷");
    return symbol;
}

} // namespace

std::optional<QuickAnswer> answer(
    const QString& question, const AssistantContext& context, const Calendar& calendar, const QLocale& locale)
{
    const QString text = normalize(question);
    if (text.isEmpty())
        return std::nullopt;
    if (std::optional<qint64> minutes = timerMinutes(text)) {
        // Nothing to count down: the user hears so rather than nothing.
        if (*minutes == 0)
            return QuickAnswer::saying(QStringLiteral("A timer needs at least a minute."));
        return QuickAnswer::startTimer(*minutes);
    }

    std::optional<QString> said = gst(text, locale);
    if (!said)
        said = percentOf(text, locale);
    if (!said)
        said = arithmetic(text, locale);
    if (!said)
        said = aboutDay(text, context);
    if (!said)
        said = clock(text, context.now, calendar, locale);
    if (!said)
        return std::nullopt;
    return QuickAnswer::saying(*said);
}

QString normalize(const QString& question)
{
    QString text = question.toLower();
    text.replace(QStringLiteral("what's"), QStringLiteral("what is"));
    text.replace(QStringLiteral("₹"), QStringLiteral(" "));
    static const QRegularExpression rupees(
        QStringLiteral(R"((?<!\p{L})rs\.)"), QRegularExpression::UseUnicodePropertiesOption);
    text.replace(rupees, QStringLiteral(" "));
    text.replace(QStringLiteral("rupees"), QStringLiteral(" "));
    for (QChar mark : {u'$', u'?', u'!'})
        text.replace(mark, u' ');
    text.remove(u',');
    text.replace(QStringLiteral("%"), QStringLiteral(" % "));
    text.replace(QStringLiteral(" per cent"), QStringLiteral(" %"));
    text.replace(QStringLiteral(" percent"), QStringLiteral(" %"));
    if (text.endsWith(u'.'))
        text.chop(1);
    return Whitespace::split(text).join(u' ');
}

std::optional<qint64> timerMinutes(const QString& text)
{
    if (!containsAny(text, {"timer", "remind me in", "countdown"}))
        return std::nullopt;
    const QStringList words = wordsOf(text);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const std::optional<double> value = number(words[i]);
        if (!value)
            continue;
        const QString next = words.value(i + 1);
        if (next.startsWith(QStringLiteral("hour")) || next == u"hr" || next == u"hrs")
            return timerLength(*value * 60);
        if (next.startsWith(QStringLiteral("sec"))) {
            // Seconds round up to whole minutes and have no upper bound, as long as the count fits.
            const double minutes = std::max(1.0, std::ceil(*value / 60));
            if (minutes >= double(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return qint64(minutes);
        }
        if (*value >= 0 && (decimal(words[i]) || next.startsWith(QStringLiteral("min"))))
            return *value == 0 ? 0 : timerLength(*value);
    }
    return std::nullopt;
}

std::optional<QString> gst(const QString& text, const QLocale& locale)
{
    if (!containsAny(text, {"gst", "vat", "tax"}))
        return std::nullopt;
    const std::vector<double> numbers = numbersIn(text);
    const std::optional<double> percentage = percentValue(text);

    double rate = 18;
    double amount = 0;
    if (!percentage) {
        if (numbers.size() != 1 || !text.contains(QStringLiteral("gst")))
            return std::nullopt;
        amount = numbers.front();
    } else {
        rate = *percentage;
        const auto other = std::find_if(numbers.begin(), numbers.end(), [rate](double n) { return n != rate; });
        if (other == numbers.end())
            return std::nullopt;
        amount = *other;
    }

    const QString label = text.contains(QStringLiteral("vat")) ? QStringLiteral("VAT")
        : text.contains(QStringLiteral("gst"))                 ? QStringLiteral("GST")
                                                               : QStringLiteral("tax");
    if (!containsAny(text, {"remove", "inclusive", "including", "from"})) {
        const double tax = rate * amount / 100;
        return trim(rate) + QStringLiteral("% ") + label + QStringLiteral(" on ") + money(amount, locale)
            + QStringLiteral(" is ") + money(tax, locale) + QStringLiteral(", so the total is ")
            + money(amount + tax, locale) + u'.';
    }
    const double beforeTax = amount / (rate / 100 + 1);
    return money(amount, locale) + QStringLiteral(" includes ") + money(amount - beforeTax, locale) + u' ' + label
        + QStringLiteral(" at ") + trim(rate) + QStringLiteral("%, so the price before ") + label
        + QStringLiteral(" is ") + money(beforeTax, locale) + u'.';
}

std::optional<QString> percentOf(const QString& text, const QLocale&)
{
    const std::optional<double> percentage = percentValue(text);
    if (!percentage || !text.contains(QStringLiteral(" of ")))
        return std::nullopt;
    const std::vector<double> numbers = numbersIn(text.split(QStringLiteral(" of ")).last());
    if (numbers.empty())
        return std::nullopt;
    const double base = numbers.front();
    return trim(*percentage) + QStringLiteral("% of ") + trim(base) + QStringLiteral(" is ")
        + trim(base * *percentage / 100) + u'.';
}

std::optional<QString> arithmetic(const QString& text, const QLocale&)
{
    QStringList kept;
    for (const QString& token : wordsOf(spacedOperators(text))) {
        if (token == u"a" || token == u"an" || isFiller(token))
            continue;
        if (!arithmeticOperators().contains(token) && !number(token))
            return std::nullopt;
        kept.append(token);
    }
    if (kept.size() < 3 || kept.size() > 9 || kept.size() % 2 == 0)
        return std::nullopt;

    std::vector<double> numbers;
    QStringList operators;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const bool isOperator = arithmeticOperators().contains(kept[i]);
        if (isOperator != (i % 2 == 1))
            return std::nullopt;
        if (isOperator)
            operators.append(kept[i]);
        else
            numbers.push_back(*number(kept[i]));
    }
    const std::optional<double> result = evaluate(numbers, operators);
    if (!result || !std::isfinite(*result))
        return std::nullopt;

    QString sum = trim(numbers.front());
    for (qsizetype i = 0; i < operators.size(); ++i)
        sum += u' ' + shownOperator(operators[i]) + u' ' + trim(numbers[i + 1]);
    return sum + QStringLiteral(" = ") + trim(*result);
}

std::optional<QString> aboutDay(const QString& text, const AssistantContext& context)
{
    if (!(text.contains(QStringLiteral(" i ")) || text.startsWith(QStringLiteral("i "))
            || text.contains(QStringLiteral(" my ")) || text.startsWith(QStringLiteral("my "))
            || text.contains(QStringLiteral("today"))))
        return std::nullopt;

    if (text.contains(QStringLiteral("break")) && containsAny(text, {"how many", "taken", "did i"})) {
        if (context.breaks == 0)
            return QStringLiteral("No breaks yet today. A short one would do you good.");
        return QStringLiteral("You've taken ") + QString::number(context.breaks)
            + (context.breaks == 1 ? QStringLiteral(" break") : QStringLiteral(" breaks")) + QStringLiteral(" today.");
    }
    if (containsAny(text, {"timer", " left", "remaining"}))
        return std::nullopt;
    if (!containsAny(text,
            {"how long", "how much time", "how many hours", "how many minutes", "hours", "worked", "work time",
                "screen time", "time spent", "spent today", "total time", "time on my", "use my", "used my",
                "using my"}))
        return std::nullopt;

    if (context.workedSeconds < 1)
        return QStringLiteral("Nothing tracked yet today.");
    QString said = QStringLiteral("You've worked ") + duration(context.workedSeconds) + QStringLiteral(" today");
    if (context.longestStretchSeconds >= 600)
        said += QStringLiteral(", longest stretch ") + duration(context.longestStretchSeconds);
    if (context.topApp && !context.topApp->isEmpty())
        said += QStringLiteral(", mostly in ") + *context.topApp;
    return said + u'.';
}

std::optional<QString> clock(const QString& text, const QDateTime& now, const Calendar& calendar, const QLocale& locale)
{
    // "What time is it in London" asks about somewhere else; India is the home of these answers.
    static const QRegularExpression placeAtEnd(
        QStringLiteral(R"(\b(in|at) [a-z]+$)"), QRegularExpression::UseUnicodePropertiesOption);
    if (placeAtEnd.match(text).hasMatch() && !text.endsWith(QStringLiteral(" in india"))
        && containsAny(text, {"time", "date"}))
        return std::nullopt;

    if (text == u"time"
        || containsAny(text,
            {"what time", "the time", "time is it", "current time", "time now", "time right now", "what's the time"}))
        return QStringLiteral("It's ")
            + locale.toString(now.toTimeZone(calendar.timeZone()).time(), QLocale::ShortFormat) + u'.';
    if (text == u"date" || text == u"today"
        || containsAny(text,
            {"what day", "what date", "the date", "today's date", "todays date", "date today", "which day", "day is it",
                "day is today", "date is it"}))
        return QStringLiteral("Today is ")
            + DateText::format(now, DateText::Fields::weekdayDayMonthYear,
                Calendar(calendar.timeZone(), calendar.firstWeekday(), locale))
            + u'.';
    return std::nullopt;
}

} // namespace ostrel::QuickAnswers
