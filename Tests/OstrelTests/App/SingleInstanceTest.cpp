// One running Tavrin per data folder: a later launch reaches the running one and is turned away.
#include "Ostrel/App/SingleInstance.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

namespace {

QString uniqueName()
{
    return QStringLiteral("tavrin-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

TEST(SingleInstance, NamesDifferPerDataFolderAndStayStable)
{
    using ostrel::SingleInstance;
    EXPECT_EQ(SingleInstance::nameFor(QStringLiteral("/home/a/.local/share/Tavrin")),
        SingleInstance::nameFor(QStringLiteral("/home/a/.local/share/Tavrin/")));
    EXPECT_NE(SingleInstance::nameFor(QStringLiteral("/home/a/.local/share/Tavrin")),
        SingleInstance::nameFor(QStringLiteral("/home/b/.local/share/Tavrin")));
}

TEST(SingleInstance, LaterLaunchAsksTheRunningOneToShowItself)
{
    const QString name = uniqueName();
    const std::unique_ptr<ostrel::SingleInstance> first = ostrel::SingleInstance::claim(name);
    ASSERT_TRUE(first);
    int reopened = 0;
    QObject::connect(first.get(), &ostrel::SingleInstance::reopenRequested, [&] { ++reopened; });

    // The running instance answers on the event loop, so the later launch runs beside it.
    bool claimed = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { claimed = bool(ostrel::SingleInstance::claim(name, 500)); }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return reopened == 1; }));
    EXPECT_FALSE(claimed);
}

TEST(SingleInstance, TheNameIsFreeAgainOnceTheRunningOneEnds)
{
    const QString name = uniqueName();
    ostrel::SingleInstance::claim(name).reset();
    EXPECT_TRUE(ostrel::SingleInstance::claim(name)) << "a lock of an ended run must not block the next start";
}

TEST(SingleInstance, PeersSendingOtherTextAreIgnored)
{
    const QString name = uniqueName();
    const std::unique_ptr<ostrel::SingleInstance> first = ostrel::SingleInstance::claim(name);
    ASSERT_TRUE(first);
    int reopened = 0;
    QObject::connect(first.get(), &ostrel::SingleInstance::reopenRequested, [&] { ++reopened; });

    const QString socketPath = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + name + QStringLiteral(".socket");
    for (const QByteArray& text : {QByteArrayLiteral("quit\n"), QByteArray(4096, 'x'), QByteArrayLiteral("reopen")}) {
        QLocalSocket peer;
        peer.connectToServer(socketPath);
        ASSERT_TRUE(peer.waitForConnected(2000));
        peer.write(text);
        ASSERT_TRUE(peer.waitForBytesWritten(2000));
        runFor(100);
        peer.abort();
    }
    runFor(100);
    EXPECT_EQ(reopened, 0);
}

} // namespace
