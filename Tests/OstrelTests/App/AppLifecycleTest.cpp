// Start-up of the whole application on the in-memory platform, in a temporary home.
#include "Ostrel/App/AppLifecycle.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelTests/App/ModalAnswers.h"
#include "Platform/Testing/FakePlatform.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

using ostrel::AppLifecycle;

class AppLifecycleTest : public testing::Test {
protected:
    testsupport::TemporaryHome home;
    platform::FakePlatform platform;
    ostrel::ManualClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc(), 1000};
};

struct DefaultsCase {
    const char* name;
    QVariantHash standard;
    QVariantHash oldSuite;
    QVariantHash expected;
};

void PrintTo(const DefaultsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DefaultsCopy : public AppLifecycleTest, public testing::WithParamInterface<DefaultsCase> {};

TEST_P(DefaultsCopy, CopiesOnlyWhatTheStandardDefaultsLack)
{
    const DefaultsCase& c = GetParam();
    std::unique_ptr<platform::UserDefaults> old = platform.userDefaults.suite(QStringLiteral("app.ostrel.mac"));
    for (auto it = c.standard.begin(); it != c.standard.end(); ++it)
        platform.userDefaults.setValue(it.key(), it.value());
    for (auto it = c.oldSuite.begin(); it != c.oldSuite.end(); ++it)
        old->setValue(it.key(), it.value());

    AppLifecycle lifecycle(platform.services(), clock);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());

    for (const QString& key : {QStringLiteral("appTheme"), QStringLiteral("accentColor"), QStringLiteral("permissions.askedFolders")})
        EXPECT_EQ(platform.userDefaults.value(key), c.expected.contains(key) ? std::optional(c.expected.value(key)) : std::nullopt)
            << c.name << ": " << key.toStdString();
    EXPECT_TRUE(platform.userDefaults.boolean(QStringLiteral("migratedFromOstrel")));

    // Once copied, never again: a later start ignores what the old suite holds by then.
    old->setValue(QStringLiteral("permissions.askedFolders"), QStringList{QStringLiteral("Desktop")});
    platform.userDefaults.remove(QStringLiteral("appTheme"));
    AppLifecycle next(platform.services(), clock);
    ASSERT_TRUE(next.applicationDidFinishLaunching());
    EXPECT_FALSE(platform.userDefaults.contains(QStringLiteral("appTheme")));
    EXPECT_EQ(platform.userDefaults.contains(QStringLiteral("permissions.askedFolders")),
        c.expected.contains(QStringLiteral("permissions.askedFolders")));
}

const QString theme = QStringLiteral("appTheme");
const QString accent = QStringLiteral("accentColor");
const QString folders = QStringLiteral("permissions.askedFolders");

INSTANTIATE_TEST_SUITE_P(Cases, DefaultsCopy,
    testing::Values(DefaultsCase{"first start", {}, {{theme, "paper"}, {accent, "moss"}}, {{theme, "paper"}, {accent, "moss"}}},
        DefaultsCase{"theme already chosen", {{theme, "graphite"}}, {{theme, "paper"}, {accent, "moss"}},
            {{theme, "graphite"}, {accent, "moss"}}},
        DefaultsCase{"asked folders", {}, {{folders, QStringList{QStringLiteral("Downloads")}}},
            {{folders, QStringList{QStringLiteral("Downloads")}}}},
        DefaultsCase{"no old suite values", {}, {}, {}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(AppLifecycleTest, ADatabaseThatCannotOpenIsReportedAndStopsStartUp)
{
    // A file where the data folder belongs: nothing can be created inside it.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral(".local/share"))));
    QFile blocker(home.filePath(QStringLiteral(".local/share/Tavrin")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ModalAnswers alerts;
    AppLifecycle lifecycle(platform.services(), clock);
    EXPECT_FALSE(lifecycle.applicationDidFinishLaunching());
    ASSERT_EQ(alerts.alertTexts, QStringList{QStringLiteral("Tavrin couldn't open its database")});
    EXPECT_TRUE(alerts.alertDetails.first().contains(QStringLiteral("a file is in the way"))) << alerts.alertDetails.first().toStdString();
}

} // namespace
