#include "Platform/Linux/AutostartLoginItem.h"
#include "Platform/Linux/DesktopFile.h"
#include "Platform/Testing/FakeLoginItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class AutostartLoginItemTest : public ::testing::Test {
protected:
    QString autostart() const { return m_config.filePath("autostart"); }

    QTemporaryDir m_config;
};

TEST_F(AutostartLoginItemTest, RegistrationRoundTripsForProgramPathsThatNeedQuoting)
{
    for (const QString& program : {QStringLiteral("/usr/bin/Tavrin"), QStringLiteral("/home/me/My Apps/Tavrin"),
             QStringLiteral("/opt/\"odd\" $dir/100%/Tavrin")}) {
        AutostartLoginItem item(autostart(), program);
        EXPECT_FALSE(item.isEnabled()) << program.toStdString();
        item.registerItem();
        EXPECT_TRUE(item.isEnabled()) << program.toStdString();
        const auto entry = DesktopFile::read(item.entryPath());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->value("Type"), QStringLiteral("Application"));
        EXPECT_EQ(DesktopFile::execArguments(entry->value("Exec").value_or("")), QStringList {program});
        item.unregisterItem();
        EXPECT_FALSE(item.isEnabled());
        EXPECT_FALSE(QFile::exists(item.entryPath()));
    }
}

TEST_F(AutostartLoginItemTest, AnEntryForAnotherCopyIsNotEnabledHereAndIsRewritten)
{
    AutostartLoginItem(autostart(), "/old/place/Tavrin").registerItem();
    AutostartLoginItem here(autostart(), "/new/place/Tavrin");
    EXPECT_FALSE(here.isEnabled());
    here.registerItem();
    EXPECT_TRUE(here.isEnabled());
    EXPECT_FALSE(AutostartLoginItem(autostart(), "/old/place/Tavrin").isEnabled());
}

TEST_F(AutostartLoginItemTest, AHiddenEntryCountsAsDisabled)
{
    QDir().mkpath(autostart());
    QFile file(autostart() + "/tavrin.desktop");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nExec=\"/usr/bin/Tavrin\"\nHidden=true\n");
    file.close();
    EXPECT_FALSE(AutostartLoginItem(autostart(), "/usr/bin/Tavrin").isEnabled());
}

TEST_F(AutostartLoginItemTest, UnregisteringWithoutAnEntryDoesNothing)
{
    AutostartLoginItem item(autostart(), "/usr/bin/Tavrin");
    EXPECT_NO_THROW(item.unregisterItem());
    EXPECT_FALSE(QDir(autostart()).exists());
}

TEST_F(AutostartLoginItemTest, AFolderThatCannotBeMadeThrowsAReadableError)
{
    // A file where the folder should be.
    QFile blocker(autostart());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AutostartLoginItem item(autostart(), "/usr/bin/Tavrin");
    try {
        item.registerItem();
        FAIL() << "registering succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("autostart"), std::string::npos) << error.what();
    }
}

// The fake keeps the promises the real login item keeps.
TEST_F(AutostartLoginItemTest, TheFakeFollowsTheSameScript)
{
    AutostartLoginItem real(autostart(), "/usr/bin/Tavrin");
    FakeLoginItem fake;
    for (LoginItem* item : {static_cast<LoginItem*>(&real), static_cast<LoginItem*>(&fake)}) {
        EXPECT_NO_THROW(item->unregisterItem());
        EXPECT_FALSE(item->isEnabled());
        item->registerItem();
        item->registerItem();
        EXPECT_TRUE(item->isEnabled());
        item->unregisterItem();
        EXPECT_FALSE(item->isEnabled());
    }
}

} // namespace
