#include "Support/EventLoop.h"

#include "Platform/Linux/InotifyFolderEvents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using platform::FolderEvent;
using Kind = platform::FolderEvent::Kind;

namespace {

class InotifyFolderEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        watch = events.watch({dir.path()}, [this](const QList<FolderEvent>& batch) { received += batch; });
        ASSERT_EQ(watch->folders(), QStringList {dir.path()});
    }

    void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    bool receivedEvent(Kind kind, const QString& name)
    {
        return waitUntil([&] { return received.contains(FolderEvent {kind, dir.filePath(name)}); });
    }

    QTemporaryDir dir;
    platform::InotifyFolderEvents events;
    std::unique_ptr<platform::FolderWatch> watch;
    QList<FolderEvent> received;
};

TEST_F(InotifyFolderEventsTest, SeesAScreenshotCreatedWrittenRenamedIntoPlaceAndDeleted)
{
    // Screenshot tools write a hidden temporary file and rename it to its final name.
    write(dir.filePath(".shot.png.part"), "png");
    EXPECT_TRUE(receivedEvent(Kind::Created, ".shot.png.part"));
    EXPECT_TRUE(receivedEvent(Kind::Written, ".shot.png.part"));

    ASSERT_TRUE(QFile::rename(dir.filePath(".shot.png.part"), dir.filePath("Screenshot 2026-12-13 10-00-00.png")));
    EXPECT_TRUE(receivedEvent(Kind::MovedOut, ".shot.png.part"));
    EXPECT_TRUE(receivedEvent(Kind::MovedIn, "Screenshot 2026-12-13 10-00-00.png"));

    ASSERT_TRUE(QFile::remove(dir.filePath("Screenshot 2026-12-13 10-00-00.png")));
    EXPECT_TRUE(receivedEvent(Kind::Removed, "Screenshot 2026-12-13 10-00-00.png"));
}

TEST_F(InotifyFolderEventsTest, AFileMovedInFromAnotherFolderCountsAsMovedIn)
{
    QTemporaryDir elsewhere;
    write(elsewhere.filePath("clip.mov"), "mov");
    ASSERT_TRUE(QFile::rename(elsewhere.filePath("clip.mov"), dir.filePath("clip.mov")));
    EXPECT_TRUE(receivedEvent(Kind::MovedIn, "clip.mov"));
}

TEST_F(InotifyFolderEventsTest, EntriesOfSubfoldersAreNotReported)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_TRUE(receivedEvent(Kind::Created, "sub"));
    write(dir.filePath("sub/inner.png"), "png");
    write(dir.filePath("marker"), "");
    ASSERT_TRUE(receivedEvent(Kind::Created, "marker"));
    for (const FolderEvent& event : received)
        EXPECT_FALSE(event.path.contains("inner.png")) << event.path.toStdString();
}

TEST_F(InotifyFolderEventsTest, TheFolderGoingAwayEndsItsEvents)
{
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    EXPECT_TRUE(waitUntil([&] { return received.contains(FolderEvent {Kind::FolderGone, dir.path()}); }));
}

TEST_F(InotifyFolderEventsTest, NothingArrivesAfterTheWatchEnds)
{
    watch.reset();
    write(dir.filePath("late.png"), "png");
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(received.isEmpty());
}

TEST(InotifyFolderEvents, AFolderThatDoesNotExistIsNotWatched)
{
    QTemporaryDir dir;
    platform::InotifyFolderEvents events;
    const auto watch = events.watch({dir.filePath("missing"), dir.path()}, [](const QList<FolderEvent>&) {});
    EXPECT_EQ(watch->folders(), QStringList {dir.path()});
}

TEST(InotifyFolderEvents, AHandlerMayEndItsOwnWatch)
{
    QTemporaryDir dir;
    platform::InotifyFolderEvents events;
    std::unique_ptr<platform::FolderWatch> watch;
    int batches = 0;
    watch = events.watch({dir.path()}, [&](const QList<FolderEvent>&) {
        ++batches;
        watch.reset();
    });
    QFile(dir.filePath("a")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitUntil([&] { return batches == 1; }));
    QFile(dir.filePath("b")).open(QIODevice::WriteOnly);
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(batches, 1);
}

TEST(InotifyFolderEvents, AWatchPlacedOnAWorkerReportsOnTheMainThreadFromItsPlacingOn)
{
    QTemporaryDir dir;
    platform::InotifyFolderEvents events;
    QList<FolderEvent> received;
    QThread* deliveredOn = nullptr;
    std::unique_ptr<platform::FolderWatch> watch;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        watch = events.watch({dir.path()}, [&](const QList<FolderEvent>& batch) {
            deliveredOn = QThread::currentThread();
            received += batch;
        });
        // Made before the main thread reads the watch: it waits for it.
        QFile(dir.filePath("early")).open(QIODevice::WriteOnly);
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(watch->folders(), QStringList {dir.path()});
    ASSERT_TRUE(waitUntil([&] { return received.contains(FolderEvent {Kind::Created, dir.filePath("early")}); }));
    EXPECT_EQ(deliveredOn, QThread::currentThread());

    // Ended on the main thread, nothing more arrives.
    watch.reset();
    const qsizetype before = received.size();
    QFile(dir.filePath("late")).open(QIODevice::WriteOnly);
    runFor(200);
    EXPECT_EQ(received.size(), before);
}

} // namespace
