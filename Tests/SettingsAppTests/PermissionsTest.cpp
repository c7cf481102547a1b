// The permission model on the in-memory platform, with real folders in a temporary home.
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/Testing/FakePlatform.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSemaphore>

using namespace ostrel;
using Kind = Permissions::Kind;
using Status = Permissions::Status;
using Accessibility = platform::PermissionProbe::Accessibility;

namespace {

class PermissionsTest : public testing::Test {
protected:
    PermissionsTest()
    {
        QDir().mkpath(screenshots);
        QDir().mkpath(UserFolders::downloads());
        platform.screenshotLocation.setFolder(screenshots);
        platform.permissionProbe.support = Accessibility::off;
    }
    QStringList asked() const
    {
        return platform.userDefaults.stringList(QString::fromLatin1(Permissions::askedFoldersKey));
    }
    // Refreshes, or asks for a kind, and waits until the statuses have followed.
    void refreshed()
    {
        bool done = false;
        permissions.refresh([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    void requested(Kind kind)
    {
        bool done = false;
        permissions.request(kind, [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    testsupport::TemporaryHome home;
    const QString screenshots = home.filePath(QStringLiteral("Pictures/Screenshots"));
    platform::FakePlatform platform;
    Permissions permissions {platform.services(), QStringLiteral("/usr/bin/tavrin")};
};

TEST_F(PermissionsTest, NothingIsAllowedBeforeTheFirstRefresh)
{
    platform.loginItem.enabled = true;
    EXPECT_TRUE(permissions.statuses()().empty());
    for (const Kind kind : allCases<Kind>)
        EXPECT_EQ(permissions.status(kind), Status::notAsked) << toString(kind).toStdString();
    EXPECT_EQ(permissions.allowedCount(), 0);
}

struct ServiceCase {
    const char* name;
    std::optional<QString> input;
    Accessibility accessibility;
    std::optional<QString> microphone;
    bool speechModel;
    Status accessibilityStatus;
    Status microphoneStatus;
    Status speechStatus;
};

class ServiceStatuses : public PermissionsTest, public testing::WithParamInterface<ServiceCase> { };

TEST_P(ServiceStatuses, FollowTheDesktopsServices)
{
    const ServiceCase& c = GetParam();
    platform.permissionProbe.inputMissing = c.input;
    platform.permissionProbe.support = c.accessibility;
    platform.permissionProbe.microphoneMissing = c.microphone;
    platform.speechEngine.available = c.speechModel;
    refreshed();
    EXPECT_EQ(permissions.status(Kind::accessibility), c.accessibilityStatus);
    EXPECT_EQ(permissions.status(Kind::microphone), c.microphoneStatus);
    EXPECT_EQ(permissions.status(Kind::speech), c.speechStatus);
    // A denied kind always says what is missing; an allowed one says nothing.
    for (const Kind kind : {Kind::accessibility, Kind::microphone, Kind::speech})
        EXPECT_EQ(permissions.missing()().contains(kind), permissions.status(kind) == Status::denied)
            << toString(kind).toStdString();
    if (c.input) {
        EXPECT_EQ(permissions.missing()().at(Kind::accessibility), *c.input) << "the X server's lack comes first";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServiceStatuses,
    testing::Values(ServiceCase {"everything there", {}, Accessibility::on, {}, true, Status::allowed, Status::allowed,
                        Status::allowed},
        ServiceCase {
            "accessibility off", {}, Accessibility::off, {}, true, Status::notAsked, Status::allowed, Status::allowed},
        ServiceCase {"no accessibility bus", {}, Accessibility::missing, {}, true, Status::denied, Status::allowed,
            Status::allowed},
        ServiceCase {"no XTest", QStringLiteral("The X server lacks XTest."), Accessibility::on, {}, true,
            Status::denied, Status::allowed, Status::allowed},
        ServiceCase {"no microphone, no model", {}, Accessibility::on, QStringLiteral("No microphone found."), false,
            Status::allowed, Status::denied, Status::denied}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.name);
        return name.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(',')).toStdString();
    });

TEST_F(PermissionsTest, FoldersReadNotAskedUntilRequestedThenFollowTheListing)
{
    refreshed();
    EXPECT_EQ(permissions.status(Kind::downloads), Status::notAsked);
    EXPECT_EQ(permissions.status(Kind::screenshots), Status::notAsked);

    int rescans = 0;
    permissions.onScreenshotAccessChanged = [&] { ++rescans; };
    requested(Kind::downloads);
    requested(Kind::screenshots);
    EXPECT_EQ(permissions.status(Kind::downloads), Status::allowed);
    EXPECT_EQ(permissions.status(Kind::screenshots), Status::allowed);
    EXPECT_EQ(rescans, 1);
    const QStringList names = asked();
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()),
        (QSet<QString> {QStringLiteral("downloads"), QStringLiteral("screenshots")}));

    // A folder that goes away is denied and says which folder.
    QDir(UserFolders::downloads()).removeRecursively();
    refreshed();
    EXPECT_EQ(permissions.status(Kind::downloads), Status::denied);
    EXPECT_TRUE(permissions.missing()().at(Kind::downloads).contains(UserFolders::downloads()));
    requested(Kind::screenshots);
    EXPECT_EQ(rescans, 2) << "a readable folder is asked again";
}

TEST_F(PermissionsTest, TheScreenshotWatchersAnswerComesBeforeTheAskedList)
{
    std::optional<bool> readable;
    permissions.screenshotAccess = [&] { return readable; };
    readable = true;
    refreshed();
    EXPECT_EQ(permissions.status(Kind::screenshots), Status::allowed) << "never asked, but the watcher read it";
    readable = false;
    refreshed();
    EXPECT_EQ(permissions.status(Kind::screenshots), Status::denied);
    readable.reset();
    refreshed();
    EXPECT_EQ(permissions.status(Kind::screenshots), Status::notAsked);
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(PermissionsTest, TheScreenshotFolderIsTheOneTheWatcherWatches)
{
    // Our own screenshot setting points the watcher elsewhere than the desktop's tool.
    const QString watched = home.filePath(QStringLiteral("Shots"));
    permissions.screenshotFolder = [&] { return watched; };
    requested(Kind::screenshots);
    EXPECT_EQ(permissions.status(Kind::screenshots), Status::denied);
    EXPECT_TRUE(permissions.missing()().at(Kind::screenshots).contains(watched));
    ASSERT_TRUE(QDir().mkpath(watched));
    refreshed();
    EXPECT_EQ(permissions.status(Kind::screenshots), Status::allowed);
}

TEST_F(PermissionsTest, OnlyTheUsersOwnDownloadsFolderCountsAsDownloads)
{
    refreshed();
    const QString elsewhere = home.filePath(QStringLiteral("Projects/Downloads"));
    QDir().mkpath(elsewhere);
    permissions.noteDownloadsAccess(elsewhere);
    runFor(50);
    EXPECT_EQ(permissions.status(Kind::downloads), Status::notAsked) << "merely named Downloads";
    EXPECT_TRUE(asked().isEmpty());

    // The same folder by another path is the same folder.
    const QString link = home.filePath(QStringLiteral("saved-here"));
    ASSERT_TRUE(QFile::link(UserFolders::downloads(), link));
    permissions.noteDownloadsAccess(link);
    EXPECT_TRUE(waitUntil([&] { return permissions.status(Kind::downloads) == Status::allowed; }));
}

TEST_F(PermissionsTest, RequestsDoWhatLinuxAllows)
{
    refreshed();
    requested(Kind::accessibility);
    EXPECT_EQ(platform.permissionProbe.enableRequests, 1);
    EXPECT_EQ(permissions.status(Kind::accessibility), Status::allowed);

    requested(Kind::login);
    EXPECT_EQ(platform.loginItem.registrations, 1);
    EXPECT_EQ(permissions.status(Kind::login), Status::allowed);

    // A registration that fails leaves the row to ask again.
    platform.loginItem.enabled = false;
    platform.loginItem.failure = QStringLiteral("no autostart folder");
    requested(Kind::login);
    EXPECT_EQ(permissions.status(Kind::login), Status::notAsked);

    // Nothing to switch on without a bus.
    platform.permissionProbe.support = Accessibility::missing;
    requested(Kind::accessibility);
    EXPECT_EQ(platform.permissionProbe.enableRequests, 1);
    EXPECT_EQ(permissions.status(Kind::accessibility), Status::denied);
}

// The probes ask other processes and the disk, which may be slow: the event loop goes on meanwhile,
// and refreshes asked while one reads make one more reading after it, whose answer they all wait for.
TEST_F(PermissionsTest, RefreshesAskedWhileOneReadsMakeOneMoreReading)
{
    QSemaphore reading;
    QSemaphore letGo;
    platform.permissionProbe.whileReading = [&] {
        reading.release();
        (void)letGo.tryAcquire(1, 30000);
    };
    int done = 0;
    permissions.refresh([&] { ++done; });
    // The probes read once the login item's answer is back on the event loop.
    ASSERT_TRUE(waitUntil([&] { return reading.tryAcquire(); }));
    platform.permissionProbe.support = Accessibility::on;
    for (int i = 0; i < 3; ++i)
        permissions.refresh([&] { ++done; });
    runFor(50);
    EXPECT_TRUE(permissions.statuses()().empty()) << "nothing read yet";
    EXPECT_EQ(done, 0);

    letGo.release(2);
    ASSERT_TRUE(waitUntil([&] { return done == 4; }));
    EXPECT_EQ(platform.permissionProbe.readings, 2);
    EXPECT_EQ(permissions.status(Kind::accessibility), Status::allowed) << "the later reading saw the change";
}

TEST_F(PermissionsTest, RequestAllAsksInItsOrderWithAPauseAfterEachRequest)
{
    platform.permissionProbe.support = Accessibility::off;
    refreshed();
    permissions.requestAll();
    // Login first, registered beside the event loop; the folders only after a pause each.
    EXPECT_TRUE(permissions.requestingAll()());
    ASSERT_TRUE(waitUntil([&] { return platform.loginItem.enabled.load(); }));
    EXPECT_TRUE(asked().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return asked().contains(QStringLiteral("screenshots")); }));
    EXPECT_FALSE(asked().contains(QStringLiteral("downloads")));
    ASSERT_TRUE(waitUntil([&] { return asked().contains(QStringLiteral("downloads")); }));
    EXPECT_EQ(platform.permissionProbe.enableRequests, 0) << "accessibility comes last";
    ASSERT_TRUE(waitUntil([&] { return platform.permissionProbe.enableRequests == 1; }));
    EXPECT_TRUE(permissions.requestingAll()()) << "the pause follows the last request too";
    ASSERT_TRUE(waitUntil([&] { return !permissions.requestingAll()(); }));
    EXPECT_EQ(permissions.allowedCount(), 6);
}

TEST_F(PermissionsTest, RequestAllWithEverythingAllowedAsksNothing)
{
    platform.permissionProbe.support = Accessibility::on;
    platform.loginItem.enabled = true;
    platform.userDefaults.setValue(QString::fromLatin1(Permissions::askedFoldersKey),
        QStringList {QStringLiteral("screenshots"), QStringLiteral("downloads")});
    refreshed();
    ASSERT_EQ(permissions.allowedCount(), 6);
    bool finished = false;
    permissions.requestAll([&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(permissions.requestingAll()());
    EXPECT_EQ(platform.loginItem.registrations, 0);
}

} // namespace
