// A placer a worker still holds when its watcher goes places nothing: the folder events it would
// place through may be gone by then, as they are when the application quits mid-survey.
#include "Ostrel/Infrastructure/FileSystem/FolderWatcher.h"
#include "Platform/Testing/FakeFolderEvents.h"

#include <gtest/gtest.h>

#include <optional>

using ostrel::FolderWatcher;

TEST(FolderWatcherTest, APlacerThatOutlivesItsWatcherPlacesNothing)
{
    platform::FakeFolderEvents events;
    std::optional<FolderWatcher::Placer> placer;
    std::shared_ptr<platform::FolderWatch> placed;
    {
        FolderWatcher watcher(events, [](const QList<platform::FolderEvent>&) {});
        placer = watcher.placer();
        placed = placer->place({QStringLiteral("/a")});
        ASSERT_NE(placed, nullptr);
    }
    EXPECT_EQ(placer->place({QStringLiteral("/b")}), nullptr);
    EXPECT_EQ(events.watchedFolders(), QList<QStringList> {{QStringLiteral("/a")}});
}
