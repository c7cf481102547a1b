// How copies are classified and which are passed over, on the in-memory clipboard.
#include "Ostrel/Infrastructure/Clipboard/ClipboardMonitor.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"
#include "OstrelCore/Capture/ClipboardItem.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/FakeWorkspace.h"

#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/TemporaryHome.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using ostrel::ClipboardContent;
using ostrel::ClipboardMonitor;

QByteArray encoded(const char* format)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class ClipboardMonitorTest : public testing::Test {
protected:
    struct Capture {
        ClipboardContent content;
        std::optional<QString> source;
    };

    ClipboardMonitor& monitor()
    {
        if (!m_monitor) {
            m_monitor = std::make_unique<ClipboardMonitor>(
                pasteboard, workspace, [this](const ClipboardContent& content, const std::optional<QString>& source) {
                    captures.append({content, source});
                });
        }
        return *m_monitor;
    }

    // One poll, and its read to the end.
    void poll()
    {
        monitor().check();
        ASSERT_TRUE(waitUntil([&] { return !monitor().isReading(); }));
    }

    // One poll after another program's copy of `contents`.
    std::optional<ClipboardContent> copied(const QMap<QString, QByteArray>& contents)
    {
        monitor();
        captures.clear();
        pasteboard.copyFromElsewhere(contents);
        poll();
        EXPECT_LE(captures.size(), 1);
        return captures.isEmpty() ? std::nullopt : std::optional(captures.first().content);
    }

    platform::FakePasteboard pasteboard;
    platform::FakeWorkspace workspace;
    QList<Capture> captures;

private:
    std::unique_ptr<ClipboardMonitor> m_monitor;
};

TEST_F(ClipboardMonitorTest, ClassifiesCopies)
{
    const QByteArray png = encoded("PNG");
    const QByteArray tiff = encoded("TIFF");
    const struct {
        const char* what;
        QMap<QString, QByteArray> contents;
        std::optional<ClipboardContent> expected;
    } cases[] = {
        {"plain text, untrimmed", {{"text/plain", "  two\nlines\n"}}, ClipboardContent::text("  two\nlines\n")},
        {"blank text", {{"text/plain", " \n"}}, ClipboardContent::text(" \n")},
        {"a link, trimmed", {{"text/plain", "  https://example.org/a?b=1\n"}},
            ClipboardContent::link("https://example.org/a?b=1")},
        {"a link with a blank", {{"text/plain", "https://example.org/a b"}},
            ClipboardContent::text("https://example.org/a b")},
        {"a scheme in capitals", {{"text/plain", "HTTPS://example.org"}},
            ClipboardContent::text("HTTPS://example.org")},
        {"another scheme", {{"text/plain", "mailto:ada@example.org"}},
            ClipboardContent::text("mailto:ada@example.org")},
        {"PNG beside TIFF", {{"image/png", png}, {"image/tiff", tiff}}, ClipboardContent::image(png)},
        {"files with their names and icon",
            {{"text/uri-list", "file:///tmp/a%20b.txt\r\nfile:///tmp/c.pdf\r\n"}, {"text/plain", "a b.txt"},
                {"image/png", png}},
            ClipboardContent::files({"/tmp/a b.txt", "/tmp/c.pdf"})},
        {"web links only in the list",
            {{"text/uri-list", "https://example.org\r\n"}, {"text/plain", "https://example.org"}},
            ClipboardContent::link("https://example.org")},
        {"a cleared clipboard", {}, std::nullopt},
        {"our own write", {{"text/plain", "mine"}, {"app.ostrel.own", ""}}, std::nullopt},
        {"a password manager's copy", {{"text/plain", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}},
            std::nullopt},
        {"a concealed copy", {{"text/plain", "hunter2"}, {"org.nspasteboard.ConcealedType", ""}}, std::nullopt},
        {"a transient copy", {{"text/plain", "x"}, {"org.nspasteboard.TransientType", ""}}, std::nullopt},
        {"a generated copy", {{"text/plain", "x"}, {"Pasteboard generator type", ""}}, std::nullopt},
        {"nothing readable", {{"application/x-unknown", "?"}}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copied(c.contents), c.expected) << c.what;

    // TIFF alone arrives as PNG of the same picture.
    const std::optional<ClipboardContent> converted = copied({{"image/tiff", tiff}});
    ASSERT_TRUE(converted && converted->kind() == ostrel::ClipboardKind::image);
    EXPECT_TRUE(converted->imageData().startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(converted->imageData()).pixelColor(2, 2), QColor(Qt::blue));
}

TEST_F(ClipboardMonitorTest, ReportsOnlyNewCopiesWithTheApplicationInFront)
{
    pasteboard.copyFromElsewhere({{"text/plain", "there before"}});
    monitor().start();
    poll();
    EXPECT_TRUE(captures.isEmpty());

    workspace.activate({42, QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal"), std::nullopt, true});
    pasteboard.copyFromElsewhere({{"text/plain", "one"}});
    pasteboard.copyFromElsewhere({{"text/plain", "two"}});
    poll();
    poll();
    ASSERT_EQ(captures.size(), 1);
    EXPECT_EQ(captures.first().content, ClipboardContent::text("two"));
    EXPECT_EQ(captures.first().source, QStringLiteral("Terminal"));

    // The timer polls on its own.
    pasteboard.copyFromElsewhere({{"text/plain", "three"}});
    EXPECT_TRUE(waitUntil([&] { return captures.size() == 2; }));
}

TEST_F(ClipboardMonitorTest, AMinuteOfPollsOverALargeUnchangedClipboardReadsNothing)
{
    pasteboard.copyFromElsewhere({{"text/plain", QByteArray(10 * 1024 * 1024, 'x')}});
    monitor().start();
    // A minute of polls at 0.75 s.
    for (int i = 0; i < 80; ++i)
        poll();
    EXPECT_EQ(pasteboard.dataReads(), 0);

    pasteboard.copyFromElsewhere({{"text/plain", "small"}});
    for (int i = 0; i < 80; ++i)
        poll();
    EXPECT_EQ(captures.size(), 1);
    EXPECT_LE(pasteboard.dataReads(), 2);
}

TEST_F(ClipboardMonitorTest, ACopyHandedOnIsHeldByNothingOfTheMonitors)
{
    // Whoever the copy is handed to decides what of it stays: here, only this text.
    QString text = copied({{"text/plain", QByteArray(4 * 1024 * 1024, 'x')}})->string();
    captures.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(text.size(), 4 * 1024 * 1024);
    EXPECT_TRUE(text.isDetached()) << "the finished read still holds the copy";
}

TEST_F(ClipboardMonitorTest, WritesBackAreMarkedAndNotRecordedAgain)
{
    testsupport::TemporaryHome home;
    const QString picture = home.filePath(QStringLiteral("p.png"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoded("PNG"));
    }
    const QString notes = home.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain");
    }
    ostrel::ClipboardItem text;
    text.kind = ostrel::ClipboardKind::text;
    ostrel::ClipboardItem link;
    link.kind = ostrel::ClipboardKind::link;
    link.text = QStringLiteral("https://example.org");
    ostrel::ClipboardItem image;
    image.kind = ostrel::ClipboardKind::image;
    image.filePath = picture;
    ostrel::ClipboardItem files;
    files.kind = ostrel::ClipboardKind::file;
    files.text = QStringList {picture, notes, QStringLiteral("/tmp/third")}.join(u'\n');

    monitor().start();
    const struct {
        const char* what;
        std::function<bool()> write;
        QStringList types;
    } cases[] = {
        {"a text without text", [&] { return ostrel::ClipboardWriter::write(pasteboard, text); },
            {"text/plain;charset=utf-8"}},
        {"a link, as text", [&] { return ostrel::ClipboardWriter::write(pasteboard, link); },
            {"text/plain;charset=utf-8"}},
        {"an image", [&] { return ostrel::ClipboardWriter::write(pasteboard, image); }, {"image/png"}},
        {"three files", [&] { return ostrel::ClipboardWriter::write(pasteboard, files); }, {"text/uri-list"}},
        {"a picture file", [&] { return ostrel::ClipboardWriter::write(pasteboard, picture); },
            {"image/png", "text/uri-list"}},
        {"a text file", [&] { return ostrel::ClipboardWriter::write(pasteboard, notes); }, {"text/uri-list"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.write()) << c.what;
        QStringList expected = c.types + QStringList {QStringLiteral("app.ostrel.own")};
        expected.sort();
        EXPECT_EQ(pasteboard.types(), expected) << c.what;
        poll();
    }
    EXPECT_EQ(pasteboard.data(QStringLiteral("text/uri-list")), QUrl::fromLocalFile(notes).toEncoded() + "\r\n");
    ostrel::ClipboardWriter::write(pasteboard, text);
    EXPECT_EQ(pasteboard.data(QStringLiteral("text/plain;charset=utf-8")), QByteArray(""));
    ostrel::ClipboardWriter::write(pasteboard, files);
    EXPECT_EQ(pasteboard.data(QStringLiteral("text/uri-list")).value_or(QByteArray()).count("file://"), 3);
    poll();
    EXPECT_TRUE(captures.isEmpty());

    // A file that is gone leaves the clipboard as it was.
    const qint64 before = pasteboard.changeCount();
    image.filePath = home.filePath(QStringLiteral("gone.png"));
    EXPECT_FALSE(ostrel::ClipboardWriter::write(pasteboard, image));
    EXPECT_FALSE(ostrel::ClipboardWriter::write(pasteboard, home.filePath(QStringLiteral("gone.png"))));
    EXPECT_EQ(pasteboard.changeCount(), before);
}

} // namespace
