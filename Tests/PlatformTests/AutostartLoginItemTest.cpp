#include "Platform/Linux/AutostartLoginItem.h"
#include "Platform/Linux/DesktopFile.h"
#include "Platform/LoginItem.h"
#include "Platform/Testing/FakeLoginRegistration.h"
#include "Support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The fake keeps the promises the real registration keeps.
TEST_F(AutostartLoginItemTest, TheFakeFollowsTheSameScript)
{
    AutostartLoginItem real(autostart(), "/usr/bin/Tavrin");
    FakeLoginRegistration fake;
    for (LoginRegistration* item : {static_cast<LoginRegistration*>(&real), static_cast<LoginRegistration*>(&fake)}) {
        EXPECT_NO_THROW(item->unregisterItem());
        EXPECT_FALSE(item->isEnabled());
        item->registerItem();
        item->registerItem();
        EXPECT_TRUE(item->isEnabled());
        item->unregisterItem();
        EXPECT_FALSE(item->isEnabled());
    }
}

// An entry that holds its reader up (a pipe nobody has written) holds up neither the start nor a
// change: the event loop goes on, and the answers come once the disk lets go.
TEST_F(AutostartLoginItemTest, AnItemWaitingOnTheDiskLeavesTheEventLoopFree)
{
    ASSERT_TRUE(QDir().mkpath(autostart()));
    const QString entry = autostart() + "/tavrin.desktop";
    ASSERT_EQ(mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    std::atomic<bool> released = false;
    // Lets the reader through after a while, so that a waiting main thread fails the test rather than hangs it.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        released = true;
        const QByteArray otherCopy = "[Desktop Entry]\nType=Application\nExec=/old/place/Tavrin\n";
        const int end = ::open(QFile::encodeName(entry).constData(), O_WRONLY | O_NONBLOCK);
        // Readings after the waiting one find a plain entry.
        QSaveFile plain(entry);
        if (plain.open(QIODevice::WriteOnly)) {
            plain.write(otherCopy);
            plain.commit();
        }
        if (end >= 0) {
            EXPECT_EQ(::write(end, otherCopy.constData(), size_t(otherCopy.size())), otherCopy.size());
            ::close(end);
        }
    });

    LoginItem item(std::make_shared<AutostartLoginItem>(autostart(), "/usr/bin/Tavrin"));
    const QFuture<void> read = item.refresh();
    const QFuture<QString> registered = item.enable(false);
    runFor(300);
    EXPECT_FALSE(released) << "the main thread waited on the disk";
    EXPECT_FALSE(read.isFinished());
    EXPECT_FALSE(item.isEnabled()) << "nothing is known yet";

    ASSERT_TRUE(waitFor(registered));
    EXPECT_TRUE(read.isFinished());
    writer.join();
    EXPECT_EQ(registered.result(), QString());
    EXPECT_TRUE(item.isEnabled()) << "the other copy's entry was replaced";
    EXPECT_TRUE(AutostartLoginItem(autostart(), "/usr/bin/Tavrin").isEnabled());
}

// A change that fails hands back the registration's readable error, and the answer kept says what holds.
TEST_F(AutostartLoginItemTest, AFailedChangeHandsItsErrorBack)
{
    QFile blocker(autostart());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LoginItem item(std::make_shared<AutostartLoginItem>(autostart(), "/usr/bin/Tavrin"));
    const QFuture<QString> registered = item.enable(true);
    ASSERT_TRUE(waitFor(registered));
    EXPECT_NE(registered.result().indexOf(QStringLiteral("autostart")), -1) << registered.result().toStdString();
    EXPECT_FALSE(item.isEnabled());
}

} // namespace
