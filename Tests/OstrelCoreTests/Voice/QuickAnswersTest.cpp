#include "Support/QStringPrinter.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Voice/QuickAnswers.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace ostrel;

namespace ostrel {
void PrintTo(const QuickAnswer& answer, std::ostream* out)
{
    if (answer.kind == QuickAnswer::Kind::startTimer)
        *out << "startTimer(" << answer.minutes << ')';
    else
        *out << '"' << answer.text.toStdString() << '"';
}
} // namespace ostrel

namespace {

const QLocale us(QLocale::English, QLocale::UnitedStates);
const QLocale india(QLocale::English, QLocale::India);

// 14:05 on Tuesday 3 June 2025 in Kolkata.
const QDateTime questionTime = QDateTime(QDate(2025, 6, 3), QTime(8, 35), Qt::UTC);
const Calendar kolkata = Calendar::gregorian(QTimeZone("Asia/Kolkata"));

// The day's facts at the moment of the question.
AssistantContext facts(qint64 worked = 0, qint64 breaks = 0, qint64 longest = 0, std::optional<QString> topApp = {})
{
    AssistantContext context;
    context.now = questionTime;
    context.workedSeconds = worked;
    context.breaks = breaks;
    context.longestStretchSeconds = longest;
    context.topApp = std::move(topApp);
    return context;
}

std::optional<QuickAnswer> ask(
    const char* question, const AssistantContext& context = facts(), const QLocale& locale = us)
{
    return QuickAnswers::answer(QString::fromUtf8(question), context, kolkata, locale);
}

std::optional<QuickAnswer> saying(const char* text)
{
    return QuickAnswer::saying(QString::fromUtf8(text));
}

struct Asked {
    const char* question;
    std::optional<QuickAnswer> answer;
};

void PrintTo(const Asked& asked, std::ostream* out)
{
    *out << '"' << asked.question << '"';
}

class Answering : public testing::TestWithParam<Asked> { };

TEST_P(Answering, givesTheAnswerOrNone)
{
    EXPECT_EQ(ask(GetParam().question), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Timers, Answering,
    testing::ValuesIn(std::vector<Asked> {
        {"set a timer for 10 minutes", QuickAnswer::startTimer(10)},
        {"remind me in 2 hours", QuickAnswer::startTimer(120)},
        {"Set a timer for 2 hours.", QuickAnswer::startTimer(120)},
        {"timer for half hour", QuickAnswer::startTimer(30)},
        {"timer for an hour", QuickAnswer::startTimer(60)},
        {"timer for 90 seconds", QuickAnswer::startTimer(2)},
        {"timer for 5 sec", QuickAnswer::startTimer(1)},
        {"countdown 45", QuickAnswer::startTimer(45)},
        {"timer for 2.5 minutes", QuickAnswer::startTimer(2)},
        {"timer for 1.5k seconds", QuickAnswer::startTimer(25)},
        {"timer for 30 hours", QuickAnswer::startTimer(1440)},
        {"timer for 3000 minutes", QuickAnswer::startTimer(1440)},
        {"timer for 100000 seconds", QuickAnswer::startTimer(1667)},
        // A timer is at least one minute, in hours as in the other units.
        {"timer for 0 hours", QuickAnswer::startTimer(1)},
        // Zero minutes has nothing to count down, and the user is told so.
        {"set a timer for 0 minutes", saying("A timer needs at least a minute.")},
        {"countdown 0", saying("A timer needs at least a minute.")},
        {"set a timer for two", std::nullopt},
        {"timer for infinity minutes", std::nullopt},
        {"timer for 1e300 seconds", std::nullopt},
        {"how much time is left on my timer", std::nullopt},
    }));

INSTANTIATE_TEST_SUITE_P(TaxAndPercentages, Answering,
    testing::ValuesIn(std::vector<Asked> {
        {"gst on 1000", saying("18% GST on 1,000 is 180, so the total is 1,180.")},
        {"GST on Rs. 1000", saying("18% GST on 1,000 is 180, so the total is 1,180.")},
        {"gst on ₹2,50,000?", saying("18% GST on 250,000 is 45,000, so the total is 295,000.")},
        {"18% gst on 1180 inclusive", saying("1,180 includes 180 GST at 18%, so the price before GST is 1,000.")},
        {"remove 5 percent tax from 210", saying("210 includes 10 tax at 5%, so the price before tax is 200.")},
        {"20% vat on 50.5", saying("20% VAT on 50.50 is 10.10, so the total is 60.60.")},
        {"12 per cent gst on 5k", saying("12% GST on 5,000 is 600, so the total is 5,600.")},
        {"vat on 100", std::nullopt},
        {"gst on 100 and 200", std::nullopt},
        {"18% gst on 18", std::nullopt},
        {"what is 20 percent of 150", saying("20% of 150 is 30.")},
        {"what's 12.5% of 80 dollars", saying("12.5% of 80 is 10.")},
        {"what is 15% of 33.33", saying("15% of 33.33 is 4.9995.")},
        {"% of 150", std::nullopt},
    }));

INSTANTIATE_TEST_SUITE_P(Arithmetic, Answering,
    testing::ValuesIn(std::vector<Asked> {
        {"what is 12 times 7", saying("12 × 7 = 84")},
        {"5 plus 3 times 2", saying("5 + 3 × 2 = 11")},
        {"2 to the power of 10", saying("2 ^ 10 = 1024")},
        {"2 times 3 to the power of 2", saying("2 × 3 ^ 2 = 18")},
        {"10 minus 4 minus 3", saying("10 - 4 - 3 = 3")},
        {"10 divided by 4", saying("10 ÷ 4 = 2.5")},
        {"1 divided by 3", saying("1 ÷ 3 = 0.3333")},
        {"what is 3x4", saying("3 × 4 = 12")},
        {"7 mod 3", saying("7 % 3 = 1")},
        {"-7 mod 3", std::nullopt},
        {"calculate 12×3÷4", saying("12 × 3 ÷ 4 = 9")},
        {"what is two plus half", saying("2 + 0.5 = 2.5")},
        {"how much is 1.5k minus 200.", saying("1500 - 200 = 1300")},
        {"10 divided by 0", std::nullopt},
        {"5 mod 0", std::nullopt},
        {"how much is 5 apples plus 3", std::nullopt},
        {"1 plus 2 plus 3 plus 4 plus 5 plus 6", std::nullopt},
        {"1 plus 2 plus 3 plus 4 plus 5", saying("1 + 2 + 3 + 4 + 5 = 15")},
        {"plus 2 plus", std::nullopt},
        {"what is the answer", std::nullopt},
        {"10 to the power of 400", std::nullopt},
    }));

INSTANTIATE_TEST_SUITE_P(NothingToAnswer, Answering,
    testing::ValuesIn(std::vector<Asked> {
        {"", std::nullopt},
        {" ?! ", std::nullopt},
        {"tell me a joke", std::nullopt},
        {"who won the match yesterday", std::nullopt},
    }));

TEST(QuickAnswers, AmountsFollowTheUsersLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const AssistantContext context = facts();
    EXPECT_EQ(ask("gst on 1000", context, india), saying("18% GST on ₹1,000 is ₹180, so the total is ₹1,180."));
    EXPECT_EQ(
        ask("gst on 250000", context, india), saying("18% GST on ₹2,50,000 is ₹45,000, so the total is ₹2,95,000."));
    EXPECT_EQ(ask("20% vat on 50.5", context, german), saying("20% VAT on 50,50 is 10,10, so the total is 60,60."));
    // Only amounts follow the locale; sums are written plainly.
    EXPECT_EQ(ask("10 divided by 4", context, german), saying("10 ÷ 4 = 2.5"));
}

struct Day {
    const char* question;
    AssistantContext facts;
    const char* answer;
};

TEST(QuickAnswers, AnswersAboutTheDayFromItsFacts)
{
    const Day days[] = {
        {"how many breaks did I take", facts(), "No breaks yet today. A short one would do you good."},
        {"how many breaks did I take", facts(0, 1), "You've taken 1 break today."},
        {"breaks taken today?", facts(0, 3), "You've taken 3 breaks today."},
        {"how long have I worked today", facts(5400, 0, 2700, "Xcode"),
            "You've worked 1 h 30 min today, longest stretch 45 min, mostly in Xcode."},
        {"how long have I worked today", facts(5400, 0, 540, "Xcode"),
            "You've worked 1 h 30 min today, mostly in Xcode."},
        {"how many hours did I work", facts(3600, 0, 3600), "You've worked 1 h today, longest stretch 1 h."},
        {"what's my screen time", facts(3659, 0, 0, ""), "You've worked 1 h today."},
        {"how long have I worked today", facts(), "Nothing tracked yet today."},
    };
    for (const Day& day : days)
        EXPECT_EQ(ask(day.question, day.facts), saying(day.answer)) << day.question;
    // Worked-time words without the user in the question are no question about the day.
    EXPECT_EQ(ask("how long is a marathon", facts(5400)), std::nullopt);
}

TEST(QuickAnswers, TellsTheTimeHereButNotElsewhere)
{
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(ask("what time is it"), saying("It's 2:05 PM."));
    EXPECT_EQ(ask("Time?"), saying("It's 2:05 PM."));
    EXPECT_EQ(ask("what's the time right now", facts(), british), saying("It's 14:05."));
    EXPECT_EQ(ask("what time is it in india"), saying("It's 2:05 PM."));
    EXPECT_EQ(ask("what time is it in london"), std::nullopt);
    EXPECT_EQ(ask("current time at home"), std::nullopt);
}

TEST(QuickAnswers, TellsTheDateInTheUsersTimeZoneAndWords)
{
    EXPECT_EQ(ask("what's the date"), saying("Today is Tuesday, June 3, 2025."));
    EXPECT_EQ(ask("Today?"), saying("Today is Tuesday, June 3, 2025."));
    EXPECT_EQ(ask("date"), saying("Today is Tuesday, June 3, 2025."));
    // Only questions about the time or the date are left to another place.
    EXPECT_EQ(ask("what day is it in tokyo"), saying("Today is Tuesday, June 3, 2025."));
    EXPECT_EQ(ask("what's the date in tokyo"), std::nullopt);

    // 20:00 in London is already the next morning in Kolkata.
    AssistantContext evening = facts();
    evening.now = QDateTime(QDate(2025, 6, 3), QTime(20, 0), Qt::UTC);
    EXPECT_EQ(ask("which day is it", evening), saying("Today is Wednesday, June 4, 2025."));
    EXPECT_EQ(ask("which day is it", evening, QLocale(QLocale::German, QLocale::Germany)),
        saying("Today is Mittwoch, 4. Juni 2025."));
}

TEST(QuickAnswers, DurationsAsSpoken)
{
    const std::pair<qint64, const char*> durations[] = {
        {0, "0 min"},
        {59, "0 min"},
        {3599, "59 min"},
        {3600, "1 h"},
        {3659, "1 h"},
        {3660, "1 h 1 min"},
        {90000, "25 h"},
    };
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(QuickAnswers::duration(seconds), text) << seconds;
}

TEST(QuickAnswers, PlainNumbers)
{
    const std::pair<double, const char*> numbers[] = {
        {84, "84"},
        {2.5, "2.5"},
        {1.0 / 3, "0.3333"},
        {2.0000004, "2"},
        {-3.25, "-3.25"},
        {-0.00001, "0"},
        {0.00005, "0.0001"},
        {1e15, "1000000000000000"},
        {123456789.125, "123456789.125"},
    };
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(QuickAnswers::trim(value), text) << value;
}

TEST(QuickAnswers, ReadingWordsAsNumbers)
{
    EXPECT_EQ(QuickAnswers::number("12."), 12);
    EXPECT_EQ(QuickAnswers::number("2k"), 2000);
    EXPECT_EQ(QuickAnswers::number("forty-five"), 45);
    EXPECT_EQ(QuickAnswers::number("0x10"), 16); // the C conversion's hexadecimal form
    EXPECT_EQ(QuickAnswers::number("k"), std::nullopt);
    EXPECT_EQ(QuickAnswers::number("2,5"), std::nullopt);
    EXPECT_EQ(QuickAnswers::number("nan"), std::nullopt);
    // Word numbers are left to the sums; the C conversion reads "4." whole.
    EXPECT_EQ(QuickAnswers::numbersIn("pay 2k for two items of 3.5 each 4."), (std::vector<double> {2000, 3.5, 4}));
    EXPECT_EQ(QuickAnswers::percentValue("18 % of 5"), 18);
    EXPECT_EQ(QuickAnswers::percentValue("% of 5"), std::nullopt);
    EXPECT_EQ(QuickAnswers::percentValue("about % of 5"), std::nullopt);
}

TEST(QuickAnswers, NormalisedQuestions)
{
    const std::pair<const char*, const char*> questions[] = {
        {"  What's 18%  GST on Rs. 1,000?! ", "what is 18 % gst on 1000"},
        {"Mrs. Rao paid ₹500 rupees.", "mrs. rao paid 500"},
        {"20 Per Cent of $50.", "20 % of 50"},
        {"10 percent.", "10 %"},
    };
    for (const auto& [question, normalised] : questions)
        EXPECT_EQ(QuickAnswers::normalize(QString::fromUtf8(question)), normalised) << question;
}

} // namespace
