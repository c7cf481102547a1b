#include "Support/QStringPrinter.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Voice/QuickAnswers.h"
#include "OstrelCore/Voice/VoiceCommands.h"
#include "OstrelCore/Voice/WeatherQuery.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <clocale>
#include <cstdlib>

using namespace ostrel;

namespace {

// Runs the test with the process in a German locale, C library included, as Qt leaves it for a
// German user: "2,5" is a number there and "2.5" is not.
class GermanProcessLocale : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_locales.isValid());
        const int built
            = QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", m_locales.filePath("de_DE.UTF-8")});
        qputenv("LOCPATH", m_locales.path().toLocal8Bit());
        if (built != 0 || !std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP() << "no German locale could be built here";
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_EQ(std::strtod("2,5", nullptr), 2.5);
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
        qunsetenv("LOCPATH");
    }

private:
    QTemporaryDir m_locales;
};

TEST_F(GermanProcessLocale, ChangesNothingInAnswersOrAddresses)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    AssistantContext context;
    context.now = QDateTime(QDate(2025, 6, 3), QTime(8, 35), Qt::UTC);
    const Calendar calendar = Calendar::gregorian(QTimeZone("UTC"));
    const auto said = [&](const char* question) { return QuickAnswers::answer(question, context, calendar, us); };

    EXPECT_EQ(said("timer for 2.5 minutes"), QuickAnswer::startTimer(2));
    EXPECT_EQ(said("10 divided by 4"), QuickAnswer::saying("10 ÷ 4 = 2.5"));
    EXPECT_EQ(said("what is 12.5% of 80"), QuickAnswer::saying("12.5% of 80 is 10."));
    EXPECT_EQ(said("20% vat on 50.5"), QuickAnswer::saying("20% VAT on 50.50 is 10.10, so the total is 60.60."));
    EXPECT_EQ(said("2,5 plus 1"), QuickAnswer::saying("25 + 1 = 26")); // a comma is a thousands mark

    EXPECT_EQ(WeatherQuery::forecastURL(18.52, -73.5)->query().section(u'&', 0, 1), "latitude=18.52&longitude=-73.5");
    EXPECT_EQ(WeatherQuery::describe("Pune", R"({"current":{"temperature_2m":27.6}})"), "Pune: clear sky, 28°C.");
    EXPECT_EQ(VoiceCommands::parse("play number 3"), VoiceCommand(VoiceCommand::Play {PlayTarget::at(3)}));
}

} // namespace
