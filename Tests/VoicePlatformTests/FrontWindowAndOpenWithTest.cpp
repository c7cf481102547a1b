// Closing the active window and opening an address with a chosen application, against real
// windows under openbox on the private X server and real started processes.
#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Linux/DesktopEntryOpener.h"
#include "Platform/Linux/EwmhFrontWindowCloser.h"
#include "PlatformX11Tests/TestWindow.h"
#include "PlatformX11Tests/WindowManager.h"
#include "Support/DesktopEntryFolder.h"
#include "Support/EventLoop.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using namespace testsupport;

namespace {

class FrontWindowCloserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WindowManager::start(); }
    static void TearDownTestSuite() { WindowManager::stop(); }
};

TEST_F(FrontWindowCloserTest, ClosesTheActiveWindowOnlyAndSaysSo)
{
    const TestWindow behind("behind", "Behind");
    const TestWindow front("front", "Front");
    front.activate();

    EwmhFrontWindowCloser closer;
    EXPECT_TRUE(closer.closeFrontWindow());
    EXPECT_TRUE(waitUntil([&] { return front.hasExited(); }));
    EXPECT_FALSE(behind.hasExited());
}

TEST_F(FrontWindowCloserTest, AWindowThatIgnoresTheRequestStaysOpen)
{
    // The request is the close button's: the application may keep its window (unsaved work).
    const TestWindow stubborn("stubborn", "Stubborn", {"--ignore-close"});
    stubborn.activate();
    EwmhFrontWindowCloser closer;
    EXPECT_TRUE(closer.closeFrontWindow());
    runFor(300);
    EXPECT_FALSE(stubborn.hasExited());
}

TEST(FrontWindowCloser, WithoutAnXServerNothingIsClosed)
{
    EwmhFrontWindowCloser closer(":9999");
    EXPECT_FALSE(closer.closeFrontWindow());
}

// An entry whose command writes the arguments it was started with to `record`.
QString recordingEntry(
    const DesktopEntryFolder& apps, const QTemporaryDir& dir, const QString& record, const QString& exec)
{
    const QString script = dir.filePath(QStringLiteral("record.py"));
    QFile file(script);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import json, sys\nopen(sys.argv[1] + '.part', 'w').write(json.dumps(sys.argv[2:]))\n"
               "import os\nos.rename(sys.argv[1] + '.part', sys.argv[1])\n");
    file.close();
    return apps.add(QStringLiteral("recorder.desktop"),
        QStringLiteral("Name=Recorder\nExec=/usr/bin/python3 %1 %2 %3").arg(script, record, exec));
}

QStringList recorded(const QString& record)
{
    if (!waitUntil([&] { return QFile::exists(record); }))
        return {QStringLiteral("<never started>")};
    QFile file(record);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList arguments;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array())
        arguments << value.toString();
    return arguments;
}

// An address given while the entries are still being read is opened once they are in.
TEST(DesktopEntryOpener, TheAddressArrivesAsOneUnchangedArgument)
{
    for (const bool readFirst : {true, false}) {
        DesktopEntryFolder apps;
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("arguments.json"));
        const QString entry = recordingEntry(apps, dir, record, QStringLiteral("--new-window %U %i"));
        const DesktopEntries entries({apps.path()});
        if (readFirst) {
            ASSERT_TRUE(waitUntil([&] { return entries.isLoaded(); }));
        }
        DesktopEntryOpener opener(entries);

        // Shell words in an address stay text: nothing runs them.
        const QUrl address(QStringLiteral("https://example.org/search?q=a%20b%3B%20rm%20-rf&x=$(id)`id`"));
        ASSERT_TRUE(opener.open(address, entry)) << readFirst;
        EXPECT_EQ(
            recorded(record), (QStringList {QStringLiteral("--new-window"), QString::fromUtf8(address.toEncoded())}))
            << readFirst;
    }
}

TEST(DesktopEntryOpener, RefusesEntriesThatAreNotInstalledOrTakeNoAddress)
{
    DesktopEntryFolder apps;
    DesktopEntryFolder elsewhere;
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("arguments.json"));
    const QString stray = recordingEntry(elsewhere, dir, record, QStringLiteral("%u"));
    const QString noSlot = recordingEntry(apps, dir, record, QString());
    const DesktopEntries entries({apps.path()});
    ASSERT_TRUE(waitUntil([&] { return entries.isLoaded(); }));
    DesktopEntryOpener opener(entries);

    EXPECT_FALSE(opener.open(QUrl(QStringLiteral("https://example.org")), stray));
    EXPECT_FALSE(opener.open(QUrl(QStringLiteral("https://example.org")), noSlot));
    EXPECT_FALSE(opener.open(QUrl(), noSlot));
    runFor(300);
    EXPECT_FALSE(QFile::exists(record));
}

} // namespace
