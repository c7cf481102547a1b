// Start-up wires the clipboard monitor and the screenshot watcher to the model.
#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/AppModel.h"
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

TEST(CaptureStartUp, CopiesAndNewScreenshotsReachTheModel)
{
    testsupport::TemporaryHome home;
    platform::FakePlatform platform;
    platform::MemorySecretStore secrets;
    ostrel::FakeDialogs dialogs;
    ostrel::ManualClock clock {QDateTime::currentDateTimeUtc(), QTimeZone::utc(), 1000};
    const QString folder = home.filePath(QStringLiteral("Pictures/Screenshots"));
    ASSERT_TRUE(QDir().mkpath(folder));
    platform.screenshotLocation.setFolder(folder);
    // Already there at start-up: never captured.
    platform.pasteboard.copyFromElsewhere({{QStringLiteral("text/plain"), QByteArray("before")}});

    ostrel::AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    ostrel::AppModel& model = *lifecycle.model();
    EXPECT_EQ(model.screenshotAccessDenied.untracked(), false);
    EXPECT_EQ(model.screenshotFolder.untracked(), QUrl::fromLocalFile(folder));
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

} // namespace
