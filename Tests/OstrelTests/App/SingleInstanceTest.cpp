// One running Tavrin per data folder: a later launch reaches the running one and is turned away.
#include "Ostrel/App/SingleInstance.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using ostrel::SingleInstance;

// The running instance answers on the event loop, so a later launch runs beside it.
bool laterLaunchClaims(const QString& dataDirectory, int timeoutMs)
{
    bool claimed = true;
    bool done = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            claimed = bool(SingleInstance::claim(dataDirectory, timeoutMs));
            done = true;
        },
        Qt::QueuedConnection);
    EXPECT_TRUE(waitUntil([&] { return done; }, timeoutMs + 5000));
    return claimed;
}

// A running instance on a data folder of its own, counting the requests to show itself.
class RunningInstance : public testing::Test {
protected:
    void SetUp() override
    {
        first = SingleInstance::claim(data.path());
        ASSERT_TRUE(first);
        QObject::connect(first.get(), &SingleInstance::reopenRequested, [this] { ++reopened; });
    }

    QTemporaryDir data;
    std::unique_ptr<SingleInstance> first;
    int reopened = 0;
};

TEST(SingleInstance, NamesDifferPerDataFolderAndStayStable)
{
    EXPECT_EQ(SingleInstance::nameFor(QStringLiteral("/home/a/.local/share/Tavrin")),
        SingleInstance::nameFor(QStringLiteral("/home/a/.local/share/Tavrin/")));
    EXPECT_NE(SingleInstance::nameFor(QStringLiteral("/home/a/.local/share/Tavrin")),
        SingleInstance::nameFor(QStringLiteral("/home/b/.local/share/Tavrin")));
}

TEST_F(RunningInstance, LaterLaunchAsksTheRunningOneToShowItself)
{
    EXPECT_TRUE(QFileInfo::exists(SingleInstance::lockPathFor(data.path()))) << "the lock lives beside the database";

    EXPECT_FALSE(laterLaunchClaims(data.path(), 500));
    EXPECT_TRUE(waitUntil([&] { return reopened == 1; }));
}

TEST(SingleInstance, TheNameIsFreeAgainOnceTheRunningOneEnds)
{
    QTemporaryDir data;
    SingleInstance::claim(data.path()).reset();
    EXPECT_TRUE(SingleInstance::claim(data.path())) << "a lock of an ended run must not block the next start";
}

TEST(SingleInstance, WithoutTheLockThereIsNoStart)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(SingleInstance::claim(blocker.fileName() + QStringLiteral("/Tavrin")), std::exception);
}

TEST_F(RunningInstance, PeersSendingOtherTextAreIgnored)
{

    for (const QByteArray& text : {QByteArrayLiteral("quit\n"), QByteArray(4096, 'x'), QByteArrayLiteral("reopen")}) {
        QLocalSocket peer;
        peer.connectToServer(first->socketPath());
        ASSERT_TRUE(peer.waitForConnected(2000));
        peer.write(text);
        ASSERT_TRUE(peer.waitForBytesWritten(2000));
        runFor(100);
        peer.abort();
    }
    runFor(100);
    EXPECT_EQ(reopened, 0);
}

TEST_F(RunningInstance, SilentPeersAreCappedAndTimedOutAndLaterLaunchesStillGetThrough)
{

    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i < 3 * SingleInstance::maximumPeers; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(first->socketPath());
        ASSERT_TRUE(silent.back()->waitForConnected(2000));
    }
    const auto connected = [&] {
        return std::count_if(silent.begin(), silent.end(),
            [](const auto& peer) { return peer->state() == QLocalSocket::ConnectedState; });
    };
    ASSERT_TRUE(waitUntil([&] { return connected() <= SingleInstance::maximumPeers; }))
        << connected() << " silent peers kept";
    ASSERT_TRUE(waitUntil([&] { return connected() == 0; }, 4 * SingleInstance::requestTimeoutMs))
        << "silent peers are never let go";

    EXPECT_FALSE(laterLaunchClaims(data.path(), 2000));
    EXPECT_TRUE(waitUntil([&] { return reopened == 1; }));
}

TEST_F(RunningInstance, ASocketThatWentIsMadeAgain)
{

    ASSERT_TRUE(QFile::remove(first->socketPath()));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(first->socketPath()); }));
    EXPECT_FALSE(laterLaunchClaims(data.path(), 2000));
    EXPECT_TRUE(waitUntil([&] { return reopened == 1; }));
}

} // namespace
