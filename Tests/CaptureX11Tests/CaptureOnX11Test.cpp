// Copies, write-backs, pastes and screenshots on a real X server, with real X programs on the
// other side, into the real model and its database file.
#include "Ostrel/Infrastructure/Clipboard/AutoPaster.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardMonitor.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"
#include "Ostrel/Infrastructure/Screenshots/ScreenshotClipboard.h"
#include "Ostrel/Infrastructure/Screenshots/ScreenshotWatcher.h"
#include "OstrelCore/Capture/ClipboardStore.h"
#include "OstrelTests/ModelFixture.h"
#include "Platform/Linux/InotifyFolderEvents.h"
#include "Platform/Linux/X11Pasteboard.h"
#include "Platform/Linux/XTestSyntheticKeys.h"
#include "SelectionOwner.h"

#include "Support/EventLoop.h"
#include "Support/Xclip.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>

namespace {

using namespace modeltest;
using ostrel::ClipboardContent;
using ostrel::ClipboardKind;

void copyAs(const char* type, const QByteArray& bytes)
{
    xclip({QStringLiteral("-t"), QLatin1String(type), QStringLiteral("-i")}, bytes);
}

QStringList targets()
{
    return QString::fromUtf8(xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")}))
        .split(u'\n', Qt::SkipEmptyParts);
}

QByteArray encoded(const char* format, Qt::GlobalColor colour = Qt::darkMagenta)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class CaptureOnX11Test : public ModelTest {
protected:
    CaptureOnX11Test()
    {
        build().start();
        monitor.start();
    }

    // Another program's copy, a second after the last one, so the history's order is the copies' order.
    void copy(const char* type, const QByteArray& bytes)
    {
        clock.advance(1);
        copyAs(type, bytes);
    }

    // The history as a fresh read of the database file gives it, newest first.
    QList<ostrel::ClipboardItem> storedHistory() const
    {
        return ostrel::ClipboardStore(*db, home.filePath(QStringLiteral("data/Clipboard"))).items();
    }

    // Waits until the history's newest entry is one of `kind`, and answers it.
    std::optional<ostrel::ClipboardItem> newestOnceItIs(ClipboardKind kind, int count)
    {
        if (!waitUntil([&] { return model->clipboardItems.untracked().size() == count; }))
            return std::nullopt;
        const ostrel::ClipboardItem newest = model->clipboardItems.untracked().first();
        EXPECT_EQ(newest.kind, kind);
        return newest;
    }

    platform::X11Pasteboard pasteboard;
    ostrel::ClipboardMonitor monitor {
        pasteboard, platform.workspace, [this](const ClipboardContent& content, const std::optional<QString>& source) {
            model->clipboardCaptured(content, source);
        }};
};

TEST_F(CaptureOnX11Test, CopiesOfOtherProgramsReachTheStoredHistory)
{
    bringToFront(editor);
    copy("UTF8_STRING", "Meet at the north entrance");
    auto text = newestOnceItIs(ClipboardKind::text, 1);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, QStringLiteral("Meet at the north entrance"));
    EXPECT_EQ(text->sourceApp, QStringLiteral("Text Editor"));

    copy("UTF8_STRING", "https://example.org/a page");
    EXPECT_EQ(newestOnceItIs(ClipboardKind::text, 2)->text, QStringLiteral("https://example.org/a page"));
    copy("UTF8_STRING", " https://example.org/page\n");
    EXPECT_EQ(newestOnceItIs(ClipboardKind::link, 3)->text, QStringLiteral("https://example.org/page"));

    const QByteArray png = encoded("PNG");
    copy("image/png", png);
    const auto image = newestOnceItIs(ClipboardKind::image, 4);
    ASSERT_TRUE(image && image->filePath);
    QFile stored(*image->filePath);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), png);

    // Another picture: the same one as TIFF would be a repeat of the PNG copy.
    copy("image/tiff", encoded("TIFF", Qt::darkCyan));
    const auto tiff = newestOnceItIs(ClipboardKind::image, 5);
    ASSERT_TRUE(tiff && tiff->filePath);
    EXPECT_EQ(QImage(*tiff->filePath).pixelColor(1, 1), QColor(Qt::darkCyan));

    const QString report = home.filePath(QStringLiteral("Quarterly report.pdf"));
    copy("text/uri-list", QUrl::fromLocalFile(report).toEncoded() + "\r\n");
    const auto files = newestOnceItIs(ClipboardKind::file, 6);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->fileURLs(), QList {QUrl::fromLocalFile(report)});

    EXPECT_EQ(storedHistory(), model->clipboardItems.untracked());
}

TEST_F(CaptureOnX11Test, APasswordManagersCopyNeverReachesTheStore)
{
    {
        SelectionOwner keepass({{"UTF8_STRING", "correct horse"}, {"x-kde-passwordManagerHint", "secret"}});
        ASSERT_TRUE(
            waitUntil([&] { return pasteboard.types().contains(QStringLiteral("x-kde-passwordManagerHint")); }));
        // Looked at now, unless the timer just did.
        monitor.check();
        ASSERT_TRUE(waitUntil([&] { return !monitor.isReading(); }));
        EXPECT_TRUE(model->clipboardItems.untracked().isEmpty());
    }
    copy("UTF8_STRING", "after the password");
    ASSERT_TRUE(waitUntil([&] { return !model->clipboardItems.untracked().isEmpty(); }));
    const QList<ostrel::ClipboardItem> history = storedHistory();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().text, QStringLiteral("after the password"));
}

TEST_F(CaptureOnX11Test, APickGoesBackMarkedAndIsNotRecordedAgain)
{
    copy("UTF8_STRING", "pick me");
    const auto item = newestOnceItIs(ClipboardKind::text, 1);
    ASSERT_TRUE(item);
    copy("UTF8_STRING", "something else");
    ASSERT_TRUE(newestOnceItIs(ClipboardKind::text, 2));

    const qint64 before = pasteboard.changeCount();
    ASSERT_TRUE(ostrel::ClipboardWriter::write(pasteboard, *item));
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != before; }));
    EXPECT_TRUE(targets().contains(QStringLiteral("app.ostrel.own"))) << targets().join(u' ').toStdString();
    EXPECT_EQ(xclip({QStringLiteral("-o")}), QByteArray("pick me"));

    copy("UTF8_STRING", "third");
    ASSERT_TRUE(newestOnceItIs(ClipboardKind::text, 3));
    EXPECT_EQ(storedHistory().size(), 3);
}

TEST_F(CaptureOnX11Test, AScreenshotGoesOnTheClipboardAsPNGWithTIFFOnRequest)
{
    const QString file = home.filePath(QStringLiteral("shot.png"));
    const QByteArray png = encoded("PNG");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(png);
    out.close();

    ostrel::ScreenshotClipboard::copy(pasteboard, file);
    const QStringList offered = targets();
    for (const char* type : {"image/png", "image/tiff", "app.ostrel.own"})
        EXPECT_TRUE(offered.contains(QLatin1String(type))) << type << " in " << offered.join(u' ').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("text/uri-list")));
    EXPECT_EQ(xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("image/png")}), png);
    const QByteArray tiff = xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("image/tiff")});
    EXPECT_TRUE(tiff.startsWith("II*") || tiff.startsWith("MM")) << tiff.left(8).toHex().toStdString();
    EXPECT_EQ(QImage::fromData(tiff, "TIFF").size(), QSize(8, 6));
    monitor.check();
    copy("UTF8_STRING", "next");
    ASSERT_TRUE(newestOnceItIs(ClipboardKind::text, 1));
}

TEST_F(CaptureOnX11Test, AutoPasteTypesThePickIntoTheFocusedField)
{
    QLineEdit field;
    field.setText(QStringLiteral("Note: "));
    field.show();
    field.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return field.hasFocus() && QApplication::focusWindow() != nullptr; }));
    field.end(false);

    ostrel::ClipboardItem item;
    item.kind = ClipboardKind::text;
    item.text = QStringLiteral("ready at 5");
    ASSERT_TRUE(ostrel::ClipboardWriter::write(pasteboard, item));
    platform::XTestSyntheticKeys keys;
    ASSERT_TRUE(keys.isAvailable());
    ostrel::AutoPaster::pasteIntoFrontApp(keys);
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("Note: ready at 5"); }))
        << field.text().toStdString();
}

TEST_F(CaptureOnX11Test, ACopyOverTheLimitStaysOutOfTheHistoryWithoutBeingTaken)
{
    // A log file of 70 MB, copied with xclip, which sends it in parts without announcing its size.
    const qint64 before = pasteboard.changeCount();
    copy("UTF8_STRING", QByteArray(70 * 1000 * 1000, 'l'));
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != before; }));
    // Looked at now, unless the timer is at it already.
    monitor.check();
    ASSERT_TRUE(waitUntil([&] { return !monitor.isReading(); }, 60000));
    EXPECT_TRUE(model->clipboardItems.untracked().isEmpty());
    EXPECT_LT(pasteboard.bytesTaken(), 1024) << "only the list of targets";

    copy("UTF8_STRING", "a line of it");
    ASSERT_TRUE(newestOnceItIs(ClipboardKind::text, 1));
    EXPECT_EQ(storedHistory().first().text, QStringLiteral("a line of it"));
}

TEST_F(CaptureOnX11Test, AScreenshotScrotNamesItselfLandsOnTheShelf)
{
    const QString folder = home.filePath(QStringLiteral("Pictures/Screenshots"));
    ASSERT_TRUE(QDir().mkpath(folder));
    platform.screenshotLocation.setFolder(folder);
    // scrot saves where it runs: for a key binding, the home folder.
    platform.screenshotLocation.setOtherFolders({home.path()});
    platform::InotifyFolderEvents events;
    bool denied = true;
    ostrel::ScreenshotWatcher watcher(
        events, platform.screenshotLocation, platform.userDefaults,
        [&](const QString& file, ostrel::ShelfKind kind) { model->screenshotDetected(file, kind); },
        [&](bool isDenied, const QString&, bool) { denied = isDenied; });
    bool listed = false;
    watcher.refresh(false, [&] { listed = true; });
    ASSERT_TRUE(waitUntil([&] { return listed; }));
    ASSERT_FALSE(denied);

    QProcess scrot;
    scrot.setWorkingDirectory(home.path());
    scrot.start(QStringLiteral("scrot"), QStringList());
    ASSERT_TRUE(scrot.waitForFinished(30000));
    ASSERT_EQ(scrot.exitCode(), 0) << scrot.readAllStandardError().toStdString();

    ASSERT_TRUE(waitUntil([&] { return model->shelfItems.untracked().size() == 1; }));
    const ostrel::ShelfItem item = model->shelfItems.untracked().first();
    EXPECT_EQ(item.kind, ostrel::ShelfKind::screenshot);
    EXPECT_EQ(QFileInfo(item.originalPath.value_or(QString())).path(), home.path());
    EXPECT_TRUE(item.name.endsWith(QStringLiteral("_scrot.png"))) << item.name.toStdString();
    EXPECT_FALSE(QImage(item.filePath).isNull());
    EXPECT_TRUE(platform.pasteboard.types().contains(QStringLiteral("image/png")));
}

} // namespace
