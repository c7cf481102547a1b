#include "Platform/Linux/SettingsUserDefaults.h"
#include "Platform/Testing/FakeUserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Both kinds of user defaults keep the same promises; each test runs on both.
template <typename Defaults>
class UserDefaultsTest : public ::testing::Test {
protected:
    std::unique_ptr<UserDefaults> make()
    {
        if constexpr (std::is_same_v<Defaults, SettingsUserDefaults>)
            return std::make_unique<SettingsUserDefaults>(QStringLiteral("app.tavrin.mac"), m_folder.path());
        else
            return std::make_unique<FakeUserDefaults>();
    }

    QTemporaryDir m_folder;
};

using Kinds = ::testing::Types<SettingsUserDefaults, FakeUserDefaults>;
TYPED_TEST_SUITE(UserDefaultsTest, Kinds);

TYPED_TEST(UserDefaultsTest, TypedValuesReadBackAsStored)
{
    auto defaults = this->make();
    defaults->setValue("migratedFromOstrel", true);
    defaults->setValue("appTheme", QStringLiteral("graphite"));
    defaults->setValue("count", 42);
    defaults->setValue("ratio", 0.25);
    defaults->setValue("permissions.askedFolders", QStringList {"/home/a b", "/srv/ü"});

    EXPECT_TRUE(defaults->boolean("migratedFromOstrel"));
    EXPECT_EQ(defaults->string("appTheme"), QStringLiteral("graphite"));
    EXPECT_EQ(defaults->integer("count"), 42);
    EXPECT_DOUBLE_EQ(defaults->number("ratio"), 0.25);
    EXPECT_EQ(defaults->stringList("permissions.askedFolders"), (QStringList {"/home/a b", "/srv/ü"}));
}

TYPED_TEST(UserDefaultsTest, AbsentOrUnconvertibleValuesReadAsEmpty)
{
    auto defaults = this->make();
    defaults->setValue("appTheme", QStringLiteral("graphite"));
    EXPECT_FALSE(defaults->contains("accentColor"));
    EXPECT_FALSE(defaults->string("accentColor").has_value());
    EXPECT_FALSE(defaults->boolean("accentColor"));
    EXPECT_EQ(defaults->integer("appTheme"), 0);
    EXPECT_FALSE(defaults->boolean("appTheme"));

    defaults->remove("appTheme");
    EXPECT_FALSE(defaults->contains("appTheme"));
}

TYPED_TEST(UserDefaultsTest, SuitesAreSeparateDomainsThatKeepTheirValues)
{
    auto defaults = this->make();
    auto old = defaults->suite("app.ostrel.mac");
    ASSERT_TRUE(old);
    old->setValue("appTheme", QStringLiteral("midnight"));
    EXPECT_FALSE(defaults->contains("appTheme"));

    // Opening the suite again sees what was written through the first handle.
    auto again = defaults->suite("app.ostrel.mac");
    EXPECT_EQ(again->string("appTheme"), QStringLiteral("midnight"));
}

TYPED_TEST(UserDefaultsTest, SuiteNamesThatAreNotDomainsDoNotOpen)
{
    auto defaults = this->make();
    for (const QString& name : {QString(), QStringLiteral("app.tavrin.mac"), QStringLiteral("../escape"),
             QStringLiteral("a/b"), QStringLiteral(".hidden"), QStringLiteral("a b")})
        EXPECT_FALSE(defaults->suite(name)) << name.toStdString();
}

TEST(SettingsUserDefaultsTest, ValuesSurviveAFreshInstanceOnTheSameFolder)
{
    QTemporaryDir folder;
    SettingsUserDefaults(QStringLiteral("app.tavrin.mac"), folder.path()).setValue("accentColor", "ember");
    SettingsUserDefaults reopened(QStringLiteral("app.tavrin.mac"), folder.path());
    EXPECT_EQ(reopened.string("accentColor"), QStringLiteral("ember"));
    EXPECT_TRUE(reopened.fileName().startsWith(folder.path()));
}

} // namespace
