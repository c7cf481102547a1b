// The application as a person starts it: it stays up with no window and quits cleanly on a signal.
#include "Support/EventLoop.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

namespace {

std::unique_ptr<QProcess> startTavrin(const QString& runtimeFolder = {})
{
    auto tavrin = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!runtimeFolder.isEmpty())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    tavrin->setProcessEnvironment(environment);
    tavrin->start(QStringLiteral(TAVRIN_BINARY_DIR "/Tavrin"), {});
    EXPECT_TRUE(tavrin->waitForStarted(10000));
    return tavrin;
}

// Waits, for as long as a loaded machine may need, until `up` holds or the process has ended; true
// when `up` holds with the process still running.
template <typename Predicate>
bool runsUntil(QProcess& process, Predicate up)
{
    // The event loop is what notices the process ending.
    waitUntil([&] { return up() || process.state() == QProcess::NotRunning; }, 20000);
    return up() && process.state() == QProcess::Running;
}

// The lock beside the database is taken after the signal handlers are in place: once it exists,
// a signal reaches them.
bool holdsTheLock(const testsupport::TemporaryHome& home)
{
    return QFile::exists(home.filePath(QStringLiteral(".local/share/Tavrin/ostrel.sqlite.lock")));
}

void signal(QProcess& process, int number)
{
    ::kill(static_cast<pid_t>(process.processId()), number);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
}

class TavrinProcess : public testing::TestWithParam<int> { };

TEST_P(TavrinProcess, StaysUpUntilSignalledThenExitsCleanly)
{
    testsupport::TemporaryHome home;
    const std::unique_ptr<QProcess> tavrin = startTavrin();

    ASSERT_TRUE(runsUntil(*tavrin, [&] { return holdsTheLock(home); })) << "Tavrin quit on its own";
    EXPECT_FALSE(tavrin->waitForFinished(1500)) << "Tavrin quit on its own";

    signal(*tavrin, GetParam());
    EXPECT_EQ(tavrin->exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, TavrinProcess, testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(TavrinLaunch, ASignalWhileItIsStillStartingEndsItToo)
{
    testsupport::TemporaryHome home;
    const std::unique_ptr<QProcess> tavrin = startTavrin();
    ASSERT_TRUE(runsUntil(*tavrin, [&] { return holdsTheLock(home); }));
    // At once: start-up is still under way, waiting on the keyring among other things.
    signal(*tavrin, SIGTERM);
    EXPECT_EQ(tavrin->exitCode(), 0);
}

TEST(TavrinLaunch, ASecondLaunchLeavesTheRunningOneInCharge)
{
    testsupport::TemporaryHome home;
    const std::unique_ptr<QProcess> first = startTavrin();
    ASSERT_TRUE(runsUntil(*first, [&] { return holdsTheLock(home); }));

    const std::unique_ptr<QProcess> second = startTavrin();
    ASSERT_TRUE(second->waitForFinished(10000)) << "a second Tavrin kept running beside the first";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    signal(*first, SIGTERM);
    EXPECT_EQ(first->exitCode(), 0);
}

TEST(TavrinLaunch, LaunchesThatSeeDifferentRuntimeFoldersStillNeverShareTheDatabase)
{
    testsupport::TemporaryHome home;
    QTemporaryDir firstRuntime;
    QTemporaryDir secondRuntime;
    for (QTemporaryDir* runtime : {&firstRuntime, &secondRuntime})
        ASSERT_TRUE(QFile::setPermissions(
            runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const std::unique_ptr<QProcess> first = startTavrin(firstRuntime.path());
    ASSERT_TRUE(runsUntil(*first, [&] { return holdsTheLock(home); }));

    // With no way to reach the first, the second tries for a few seconds before it gives up.
    const std::unique_ptr<QProcess> second = startTavrin(secondRuntime.path());
    ASSERT_TRUE(second->waitForFinished(30000)) << "a second Tavrin shares the database with the first";
    EXPECT_EQ(first->state(), QProcess::Running);

    signal(*first, SIGTERM);
    EXPECT_EQ(first->exitCode(), 0);
}

TEST(TavrinLaunch, StartsWithoutTheLibrariesOfFeaturesNotYetUsed)
{
    testsupport::TemporaryHome home;
    const std::unique_ptr<QProcess> tavrin = startTavrin();
    ASSERT_TRUE(runsUntil(*tavrin, [&] { return holdsTheLock(home); }));

    QFile maps(QStringLiteral("/proc/%1/maps").arg(tavrin->processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // Each pulls in dozens of libraries of its own; the features load them when first used.
    for (const char* library : {"/libavformat.so", "/libavcodec.so", "/libebook-1.2.so", "/libpocketsphinx.so"})
        EXPECT_FALSE(mapped.contains(library)) << library;
    EXPECT_TRUE(mapped.contains("/libQt6Core.so"));

    tavrin->kill();
    tavrin->waitForFinished();
}

// The font set-up comes after the tray item, whose symbols were drawn at build time; it still comes
// before the first text, so the icon font is read from its desktop file, never from a web copy.
TEST(TavrinLaunch, TheIconFontIsReadFromItsDesktopFileNotAWebCopy)
{
    testsupport::TemporaryHome home;
    const std::unique_ptr<QProcess> tavrin = startTavrin();
    QByteArray mapped;
    // The welcome window of a first start shows symbols.
    ASSERT_TRUE(runsUntil(*tavrin, [&] {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(tavrin->processId()));
        mapped = maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
        return mapped.contains("/MaterialIcons-Regular.");
    }));
    EXPECT_TRUE(mapped.contains("/MaterialIcons-Regular.ttf"));
    EXPECT_FALSE(mapped.contains("/MaterialIcons-Regular.woff"));

    tavrin->kill();
    tavrin->waitForFinished();
}

TEST(TavrinLaunch, ADatabaseThatCannotOpenEndsWithAFailure)
{
    testsupport::TemporaryHome home;
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral(".local/share"))));
    QFile blocker(home.filePath(QStringLiteral(".local/share/Tavrin")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const std::unique_ptr<QProcess> tavrin = startTavrin();
    // The alert waits for the user; a logout still ends the process, with a failure.
    QByteArray errors;
    ASSERT_TRUE(runsUntil(*tavrin, [&] {
        errors += tavrin->readAllStandardError();
        return errors.contains("Tavrin couldn't open its database");
    })) << errors.toStdString();
    signal(*tavrin, SIGTERM);
    EXPECT_NE(tavrin->exitCode(), 0);
}

} // namespace
