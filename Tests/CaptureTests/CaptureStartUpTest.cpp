// Start-up wires the clipboard monitor and the screenshot watcher to the model.
#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"

#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class CaptureStartUp : public testing::Test {
protected:
    CaptureStartUp() { platform.screenshotLocation.setFolder(folder); }

    testsupport::TemporaryHome home;
    platform::FakePlatform platform;
    platform::MemorySecretStore secrets;
    ostrel::FakeDialogs dialogs;
    ostrel::ManualClock clock {QDateTime::currentDateTimeUtc(), QTimeZone::utc(), 1000};
    // The desktop's screenshot folder.
    const QString folder = home.filePath(QStringLiteral("Pictures/Screenshots"));
    ostrel::AppLifecycle lifecycle {platform.services(), clock, secrets, dialogs};
};

TEST_F(CaptureStartUp, CopiesAndNewScreenshotsReachTheModel)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    // Already there at start-up: never captured.
    platform.pasteboard.copyFromElsewhere({{QStringLiteral("text/plain"), QByteArray("before")}});

    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    ostrel::AppModel& model = *lifecycle.model();
    // The watcher lists its folders on a worker and then watches them.
    ASSERT_TRUE(waitUntil([&] { return model.screenshotFolder.untracked() == QUrl::fromLocalFile(folder); }));
    EXPECT_EQ(model.screenshotAccessDenied.untracked(), false);
    EXPECT_EQ(platform.folderEvents.watchedFolders(), QList<QStringList> {{folder}});

    platform.pasteboard.copyFromElsewhere({{QStringLiteral("text/plain"), QByteArray("after")}});
    ASSERT_TRUE(waitUntil([&] { return !model.clipboardItems.untracked().isEmpty(); }));
    EXPECT_EQ(model.clipboardItems.untracked().size(), 1);
    EXPECT_EQ(model.clipboardItems.untracked().first().text, QStringLiteral("after"));

    const QString shot = QDir(folder).filePath(QStringLiteral("Screenshot 2026-03-10 at 09.00.00.png"));
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(shot));
    platform.folderEvents.deliver(folder, {{platform::FolderEvent::Kind::Created, shot}});
    ASSERT_TRUE(waitUntil([&] { return model.shelfItems.untracked().size() == 1; }));
    EXPECT_EQ(model.shelfItems.untracked().first().originalPath, shot);
}

TEST_F(CaptureStartUp, ThePermissionsSpeakOfTheFolderTheWatcherWatches)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    // Our own screenshot setting names a folder that is not there.
    platform.userDefaults.suite(QStringLiteral("com.apple.screencapture"))
        ->setValue(QStringLiteral("location"), QStringLiteral("~/Shots"));

    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    ostrel::Permissions& permissions = lifecycle.model()->permissions();
    // The watcher lists its folders on a worker; the permissions are read again once it answers.
    ASSERT_TRUE(waitUntil([&] {
        return permissions.status(ostrel::Permissions::Kind::screenshots) == ostrel::Permissions::Status::denied;
    }));
    EXPECT_TRUE(permissions.missing()().at(ostrel::Permissions::Kind::screenshots).contains(home.filePath("Shots")));
}

} // namespace
