// New screenshots in a real folder, seen through inotify.
#include "Ostrel/Infrastructure/Screenshots/ScreenshotWatcher.h"
#include "Platform/Linux/InotifyFolderEvents.h"
#include "Platform/Testing/FakeScreenshotLocation.h"
#include "Platform/Testing/FakeUserDefaults.h"

#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/TemporaryHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using ostrel::ScreenshotWatcher;
using ostrel::ShelfKind;

class ScreenshotWatcherTest : public testing::Test {
protected:
    ScreenshotWatcherTest()
    {
        QDir().mkpath(folder());
        location.setFolder(folder());
    }

    QString folder() const { return home.filePath(QStringLiteral("Pictures/Screenshots")); }
    QString inFolder(const QString& name) const { return QDir(folder()).filePath(name); }

    ScreenshotWatcher& watcher()
    {
        if (!m_watcher) {
            m_watcher = std::make_unique<ScreenshotWatcher>(
                events, location, defaults,
                [this](const QString& file, ShelfKind kind) {
                    reported.append({file, kind});
                },
                [this](bool denied, const QString& folder, bool isMissing) {
                    access.append({denied, folder});
                    missing.append(isMissing);
                });
        }
        return *m_watcher;
    }

    // Refreshes the watcher and waits until the folders are listed, which happens on a worker.
    void refreshed(bool force = false)
    {
        bool done = false;
        watcher().refresh(force, [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    static void write(const QString& path, const QByteArray& bytes = "picture")
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    bool reportedFile(const QString& path) const
    {
        return std::any_of(reported.cbegin(), reported.cend(), [&](const auto& r) { return r.first == path; });
    }

    testsupport::TemporaryHome home;
    platform::InotifyFolderEvents events;
    platform::FakeScreenshotLocation location;
    platform::FakeUserDefaults defaults;
    QList<std::pair<QString, ShelfKind>> reported;
    QList<std::pair<bool, QString>> access;
    // Whether each folder reported unreadable did not exist at all.
    QList<bool> missing;

private:
    std::unique_ptr<ScreenshotWatcher> m_watcher;
};

TEST_F(ScreenshotWatcherTest, ReportsNewScreenshotsAndRecordingsOnlyOnce)
{
    write(inFolder(QStringLiteral("Screenshot 2024-05-01 at 10.00.00.png")));
    bool listed = false;
    watcher().refresh(false, [&] { listed = true; });
    // Listed on a worker: the folder's answer comes once it is in.
    EXPECT_TRUE(access.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return listed; }));
    EXPECT_EQ(access, (QList<std::pair<bool, QString>> {{false, folder()}}));

    // Written under a hidden name and renamed into place, as screenshot tools do.
    const QString shot = inFolder(QStringLiteral("Screenshot 2024-05-01 at 10.01.00.png"));
    write(inFolder(QStringLiteral(".Screenshot 2024-05-01 at 10.01.00.png")));
    ASSERT_TRUE(QFile::rename(inFolder(QStringLiteral(".Screenshot 2024-05-01 at 10.01.00.png")), shot));
    const QString recording = inFolder(QStringLiteral("Screen Recording 2024-05-01 at 10.02.00.mov"));
    write(recording, "movie");
    write(inFolder(QStringLiteral("notes 2024-05-01.txt")));

    ASSERT_TRUE(waitUntil([&] { return reported.size() >= 2; }));
    EXPECT_TRUE(reported.contains(std::pair {shot, ShelfKind::screenshot}));
    EXPECT_TRUE(reported.contains(std::pair {recording, ShelfKind::recording}));

    // An unchanged folder is not listed again; a forced refresh is, and reports nothing old.
    refreshed();
    EXPECT_EQ(access.size(), 1);
    refreshed(true);
    EXPECT_EQ(access.size(), 2);
    const QString next = inFolder(QStringLiteral("Screenshot 2024-05-01 at 10.03.00.png"));
    write(next);
    ASSERT_TRUE(waitUntil([&] { return reportedFile(next); }));
    EXPECT_EQ(reported.size(), 3);
}

TEST_F(ScreenshotWatcherTest, WaitsForASlowWriterAndSkipsOldFiles)
{
    refreshed();

    // A picture taken minutes ago and moved in now is no new screenshot.
    const QString old = home.filePath(QStringLiteral("Screenshot 2024-05-01 at 09.00.00.png"));
    write(old);
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-300), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QFile::rename(old, inFolder(QFileInfo(old).fileName())));

    // A writer that keeps adding for a while is reported once it stops, with the whole file.
    const QString slow = inFolder(QStringLiteral("Screenshot 2024-05-01 at 10.05.00.png"));
    QFile file(slow);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    int chunks = 0;
    qint64 sizeWhenReported = -1;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        file.write(QByteArray(1000, 'x'));
        file.flush();
        if (++chunks == 12) {
            writer.stop();
            file.close();
        }
    });
    writer.start(150);
    ASSERT_TRUE(waitUntil([&] {
        if (reportedFile(slow) && sizeWhenReported < 0)
            sizeWhenReported = QFileInfo(slow).size();
        return sizeWhenReported >= 0;
    }));
    EXPECT_EQ(chunks, 12);
    EXPECT_EQ(sizeWhenReported, 12000);
    EXPECT_EQ(reported.size(), 1);
}

TEST_F(ScreenshotWatcherTest, AFolderThatCannotBeReadIsTriedAgainUntilItCan)
{
    const QString shots = home.filePath(QStringLiteral("Shots"));
    auto suite = defaults.suite(QStringLiteral("com.apple.screencapture"));
    suite->setValue(QStringLiteral("location"), QStringLiteral("~/Shots"));

    refreshed();
    EXPECT_EQ(access, (QList<std::pair<bool, QString>> {{true, shots}}));
    EXPECT_EQ(missing, QList<bool> {true}) << "not there at all, rather than not allowed";

    // Made, it is found without waiting for the next refresh.
    ASSERT_TRUE(QDir().mkpath(shots));
    ASSERT_TRUE(waitUntil([&] { return access.size() == 2; }));
    EXPECT_EQ(access.last(), (std::pair {false, shots}));
    EXPECT_EQ(missing.last(), false);
    const QString shot = QDir(shots).filePath(QStringLiteral("Screenshot 2024-05-01 at 11.00.00.png"));
    write(shot);
    EXPECT_TRUE(waitUntil([&] { return reportedFile(shot); }));
}

TEST_F(ScreenshotWatcherTest, EachToolsFolderIsWatchedEvenBeforeItExists)
{
    const QString screencasts = home.filePath(QStringLiteral("Videos/Screencasts"));
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    location.setOtherFolders({screencasts, pictures, home.path()});
    write(home.filePath(QStringLiteral("2024-05-01-090000_1920x1080_scrot.png")));
    refreshed();

    // GNOME's shell makes its recordings folder for its first recording.
    ASSERT_TRUE(QDir().mkpath(screencasts));
    const struct {
        QString file;
        ShelfKind kind;
    } taken[] = {
        {QDir(screencasts).filePath(QStringLiteral("Screencast from 2024-05-01 10-00-00.webm")), ShelfKind::recording},
        {QDir(pictures).filePath(QStringLiteral("Screenshot_20240501_100100.png")), ShelfKind::screenshot},
        {home.filePath(QStringLiteral("2024-05-01-100200_1920x1080_scrot.png")), ShelfKind::screenshot},
        {inFolder(QStringLiteral("Screenshot from 2024-05-01 10-03-00.png")), ShelfKind::screenshot},
    };
    for (const auto& shot : taken)
        write(shot.file);
    write(home.filePath(QStringLiteral("notes 2024-05-01.txt")));
    ASSERT_TRUE(waitUntil([&] { return reported.size() >= 4; }));
    runFor(600);
    ASSERT_EQ(reported.size(), 4);
    for (const auto& shot : taken)
        EXPECT_TRUE(reported.contains(std::pair {shot.file, shot.kind})) << shot.file.toStdString();
}

TEST_F(ScreenshotWatcherTest, AFolderDeletedOrMovedAwayIsFollowedBackAndItsFirstScreenshotReported)
{
    refreshed();
    const struct {
        const char* how;
        std::function<bool()> remove;
    } ways[] = {
        {"deleted", [&] { return QDir(folder()).removeRecursively(); }},
        {"moved away", [&] { return QDir().rename(folder(), home.filePath(QStringLiteral("Old screenshots"))); }},
    };
    int minute = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const QString before
            = inFolder(QStringLiteral("Screenshot from 2024-05-01 11-%1-00.png").arg(minute++, 2, 10, QChar(u'0')));
        write(before);
        ASSERT_TRUE(waitUntil([&] { return reportedFile(before); }));
        ASSERT_TRUE(way.remove());
        runFor(300);
        // Made again by the screenshot tool with its next picture in it.
        ASSERT_TRUE(QDir().mkpath(folder()));
        const QString next
            = inFolder(QStringLiteral("Screenshot from 2024-05-01 11-%1-00.png").arg(minute++, 2, 10, QChar(u'0')));
        write(next);
        ASSERT_TRUE(waitUntil([&] { return reportedFile(next); }));
    }
    EXPECT_EQ(reported.size(), 4);
    EXPECT_EQ(access, (QList<std::pair<bool, QString>> {{false, folder()}}));
}

TEST_F(ScreenshotWatcherTest, AMovedToolFolderIsWatchedAtOnce)
{
    refreshed();
    const QString elsewhere = home.filePath(QStringLiteral("Shots"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    write(QDir(elsewhere).filePath(QStringLiteral("Screenshot_2024-05-01_09-00-00.png")));
    // The user points the desktop's tool somewhere else; its settings say so.
    location.setFolder(elsewhere);
    ASSERT_TRUE(waitUntil([&] { return access.last() == std::pair {false, elsewhere}; }));
    const QString shot = QDir(elsewhere).filePath(QStringLiteral("Screenshot_2024-05-01_10-00-00.png"));
    write(shot);
    ASSERT_TRUE(waitUntil([&] { return reportedFile(shot); }));
    EXPECT_EQ(reported.size(), 1);
}

TEST(ScreenshotFolder, OurSettingThenTheFirstFolderThatExists)
{
    const QString home = QStringLiteral("/home/ada");
    const QString pictures = QStringLiteral("/home/ada/Pictures");
    const struct {
        std::optional<QString> setting;
        QString desktop;
        QStringList existing;
        QString expected;
    } cases[] = {
        {QStringLiteral("~/Shots"), QStringLiteral("/d"), {QStringLiteral("/d")}, QStringLiteral("/home/ada/Shots")},
        {QStringLiteral("/srv/shots"), QString(), {}, QStringLiteral("/srv/shots")},
        {QString(), QStringLiteral("/d"), {QStringLiteral("/d")}, QStringLiteral("/d")},
        {std::nullopt, QStringLiteral("/d"), {QStringLiteral("/home/ada/Pictures/Screenshots"), pictures},
            QStringLiteral("/home/ada/Pictures/Screenshots")},
        {std::nullopt, QStringLiteral("/d"), {pictures}, pictures},
        {std::nullopt, QStringLiteral("/d"), {}, QStringLiteral("/home/ada/Desktop")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenshotWatcher::chooseFolder(c.setting, c.desktop, pictures, home,
                      [&](const QString& path) { return c.existing.contains(path); }),
            c.expected);
    }
}

} // namespace
