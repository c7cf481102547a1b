// The clipboard as other X programs see it and fill it.
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/Xclip.h"
#include "SelectionOwner.h"

#include "Platform/BackgroundPool.h"
#include "Platform/Linux/X11Pasteboard.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <optional>

namespace {

void copyWithXclip(const QByteArray& text)
{
    xclip({QStringLiteral("-i")}, text);
}

// Polls as a clipboard history does: contents are read only when the count moved.
struct Poller {
    platform::Pasteboard& pasteboard;
    qint64 seen = pasteboard.changeCount();
    int reads = 0;

    void poll(const QString& type)
    {
        if (pasteboard.changeCount() == seen)
            return;
        seen = pasteboard.changeCount();
        ++reads;
        (void)pasteboard.data(type);
    }
};

TEST(X11Pasteboard, TheCountMovesOncePerCopyAndNotWhenReading)
{
    platform::X11Pasteboard pasteboard;
    const qint64 start = pasteboard.changeCount();

    copyWithXclip("first copy");
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; }));
    runFor(300);
    EXPECT_EQ(pasteboard.changeCount(), start + 1);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pasteboard.text(), QStringLiteral("first copy"));
        EXPECT_FALSE(pasteboard.types().isEmpty());
        runFor(50);
    }
    EXPECT_EQ(pasteboard.changeCount(), start + 1);

    copyWithXclip("second copy");
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() == start + 2; }));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("second copy"));
    runFor(300);
    EXPECT_EQ(pasteboard.changeCount(), start + 2);
}

TEST(X11Pasteboard, WhenTheOwnerGoesAwayTheCountMovesAndTheClipboardIsEmpty)
{
    platform::X11Pasteboard pasteboard;
    const qint64 start = pasteboard.changeCount();
    auto owner = std::make_unique<SelectionOwner>(QMap<QByteArray, QByteArray> {{"UTF8_STRING", "gone soon"}});
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() == start + 1; }));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("gone soon"));

    owner.reset();
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() == start + 2; }));
    EXPECT_TRUE(pasteboard.types().isEmpty());
    EXPECT_FALSE(pasteboard.text().has_value());
}

TEST(X11Pasteboard, ACopyMadeWhileTheLastOwnerAnswersIsReadAfresh)
{
    platform::X11Pasteboard pasteboard;
    // Asked, the owner is slow to answer, and another program copies in the meantime.
    std::optional<SelectionOwner> next;
    SelectionOwner first({{"UTF8_STRING", "first"}, {"app.ostrel.own", ""}}, 0, [&next] {
        if (!next)
            next.emplace(QMap<QByteArray, QByteArray> {{"UTF8_STRING", "next"}});
    });
    EXPECT_TRUE(pasteboard.types().contains(QStringLiteral("app.ostrel.own")));
    EXPECT_EQ(
        pasteboard.types(), QStringList({QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}))
        << "the new copy's, not the answer that came late";
    EXPECT_EQ(pasteboard.text(), QStringLiteral("next"));
}

TEST(X11Pasteboard, ALargeCopyIsTransferredOnceHoweverOftenItIsPolled)
{
    platform::X11Pasteboard pasteboard;
    Poller poller {pasteboard};
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'x');
    SelectionOwner owner({{"application/x-large", tenMegabytes}});
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != poller.seen; }));

    for (int i = 0; i < 20; ++i) {
        poller.poll(QStringLiteral("application/x-large"));
        runFor(20);
    }
    EXPECT_EQ(poller.reads, 1);
    EXPECT_EQ(owner.transfers(), 1);
    EXPECT_EQ(pasteboard.data(QStringLiteral("application/x-large"))->size(), tenMegabytes.size());
}

TEST(X11Pasteboard, ContentsOverTheSizeLimitAreNotGivenNorTaken)
{
    platform::X11Pasteboard pasteboard(1024 * 1024);
    const qint64 start = pasteboard.changeCount();
    SelectionOwner owner({{"application/x-large", QByteArray(2 * 1024 * 1024, 'x')}, {"application/x-small", "small"}});
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; }));
    EXPECT_FALSE(pasteboard.data(QStringLiteral("application/x-large")).has_value());
    EXPECT_LT(pasteboard.bytesTaken(), 1024) << "only the list of targets";
    EXPECT_EQ(pasteboard.data(QStringLiteral("application/x-small")), QByteArray("small"));
    EXPECT_FALSE(pasteboard.data(QStringLiteral("application/x-absent")).has_value());
}

// Reads the clipboard's PNG image on a worker, as the clipboard history does.
std::optional<QByteArray> imageOnAWorker(const platform::Pasteboard& pasteboard)
{
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([&pasteboard] {
        return pasteboard.types().contains(QStringLiteral("image/png")) ? pasteboard.data(QStringLiteral("image/png"))
                                                                        : std::nullopt;
    });
    waitUntil([&] { return reading.isFinished(); }, 60000);
    return reading.result();
}

TEST(X11Pasteboard, AnImageOverTheLimitSentInPartsIsRefusedUntakenAndItsOwnerServesOthersStill)
{
    // xclip sends anything over a megabyte in parts, without announcing its size.
    platform::X11Pasteboard pasteboard;
    const QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(70 * 1000 * 1000, 'p');
    const qint64 start = pasteboard.changeCount();
    xclip({QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i")}, picture);
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; }));

    EXPECT_FALSE(imageOnAWorker(pasteboard).has_value());
    EXPECT_FALSE(imageOnAWorker(pasteboard).has_value());
    EXPECT_TRUE(pasteboard.pngImage().isEmpty());
    EXPECT_LT(pasteboard.bytesTaken(), 1024) << "only the list of targets";
    // Let through to its end, the transfer left xclip free to give the whole picture to others.
    EXPECT_EQ(xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("image/png")}).size(), picture.size());
}

TEST(X11Pasteboard, AnImageUnderTheLimitSentInPartsIsCountedUnreadThenTakenOnce)
{
    platform::X11Pasteboard pasteboard(8 * 1024 * 1024);
    QByteArray picture(3 * 1024 * 1024, 'p');
    for (qsizetype i = 0; i < picture.size(); i += 4096)
        picture[i] = char(i / 4096);
    const qint64 start = pasteboard.changeCount();
    xclip({QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i")}, picture);
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; }));

    EXPECT_EQ(imageOnAWorker(pasteboard), picture);
    EXPECT_GE(pasteboard.bytesTaken(), picture.size());
    EXPECT_LT(pasteboard.bytesTaken(), picture.size() + 1024) << "taken once";
    // Too large to be kept for the rest of the copy, it is taken again when asked for again.
    EXPECT_EQ(pasteboard.data(QStringLiteral("image/png")), picture);
    EXPECT_GE(pasteboard.bytesTaken(), 2 * picture.size());

    // A new copy is read afresh.
    xclip({QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i")}, "next");
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() == start + 2; }));
    EXPECT_EQ(imageOnAWorker(pasteboard), QByteArray("next"));
}

TEST(X11Pasteboard, ASmallContentIsTakenOnceACopyAndALargeOneEachTimeItIsAskedFor)
{
    constexpr qsizetype kept = platform::X11SelectionReader::keptAnswerBytes;
    const struct {
        const char* what;
        qsizetype size;
        int transfers;
    } cases[] = {
        {"a short text", 12, 1},
        {"the largest text kept", kept, 1},
        {"a byte larger", kept + 1, 3},
        {"sent in parts", 3 * kept, 3},
    };
    for (const auto& c : cases) {
        platform::X11Pasteboard pasteboard;
        const qint64 start = pasteboard.changeCount();
        SelectionOwner owner({{"UTF8_STRING", QByteArray(c.size, 'k')}}, 1024 * 1024);
        ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; })) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pasteboard.text().value_or(QString()).size(), c.size) << c.what;
        EXPECT_EQ(owner.transfers(), c.transfers) << c.what;
    }
}

TEST(X11Pasteboard, TextOverTheLimitSentInAnnouncedPartsIsRefusedWithoutTakingAnyOfIt)
{
    // As GTK and Qt send what is large: in parts, the size announced first.
    platform::X11Pasteboard pasteboard(8 * 1024 * 1024);
    const qint64 start = pasteboard.changeCount();
    const QByteArray text(20 * 1000 * 1000, 't');
    SelectionOwner owner({{"UTF8_STRING", text}, {"text/plain;charset=utf-8", text}}, 256 * 1024);
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; }));

    // Each of the text's two targets is asked for once, and none of either is taken.
    const std::optional<QString> taken = QtConcurrent::run([&pasteboard] { return pasteboard.text(); }).result();
    EXPECT_FALSE(taken.has_value());
    EXPECT_FALSE(pasteboard.data(QStringLiteral("text/plain")).has_value());
    EXPECT_LT(pasteboard.bytesTaken(), 1024) << "only the list of targets";
    EXPECT_EQ(owner.transfers(), 2);
    // Both transfers were let through to their end, which frees the owner.
    EXPECT_TRUE(waitUntil([&] { return owner.finishedInParts() == 2; }));
    EXPECT_EQ(xclip({QStringLiteral("-o")}).size(), text.size());
}

struct MarkerCase {
    const char* name;
    QMap<QByteArray, QByteArray> contents;
    platform::PasteboardMarkers markers;
};

class X11PasteboardMarkers : public testing::TestWithParam<MarkerCase> { };

TEST_P(X11PasteboardMarkers, AreReportedFromAnotherProgramsCopy)
{
    platform::X11Pasteboard pasteboard;
    const qint64 start = pasteboard.changeCount();
    SelectionOwner owner(GetParam().contents);
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; }));
    EXPECT_EQ(pasteboard.markers(), GetParam().markers);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("hunter2"));
}

INSTANTIATE_TEST_SUITE_P(Copies, X11PasteboardMarkers,
    testing::Values(
        MarkerCase {"PasswordManager", {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}},
            platform::PasteboardMarker::Secret},
        MarkerCase {"HintWithoutSecret", {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "other"}}, {}},
        MarkerCase {"Concealed", {{"UTF8_STRING", "hunter2"}, {"org.nspasteboard.ConcealedType", ""}},
            platform::PasteboardMarker::Concealed},
        MarkerCase {"Plain", {{"UTF8_STRING", "hunter2"}}, {}}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST(X11Pasteboard, OurWritesCarryTheMarkerForOtherPrograms)
{
    platform::X11Pasteboard pasteboard;
    const qint64 start = pasteboard.changeCount();
    pasteboard.write({.text = QStringLiteral("pasted text")});
    EXPECT_EQ(pasteboard.changeCount(), start + 1);
    EXPECT_EQ(pasteboard.markers(), platform::PasteboardMarker::Own);

    const QByteArray targets = xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")});
    EXPECT_TRUE(targets.split('\n').contains("app.ostrel.own")) << targets.constData();
    EXPECT_EQ(xclip({QStringLiteral("-o")}), QByteArray("pasted text"));

    pasteboard.write({.text = QStringLiteral("shared text")}, false);
    EXPECT_FALSE(
        xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")}).contains("app.ostrel.own"));
}

TEST(X11Pasteboard, OnlyOurOwnContentsOnTheMainThreadAreReadableAtOnce)
{
    platform::X11Pasteboard pasteboard;
    pasteboard.write({.text = QStringLiteral("ours")});
    EXPECT_TRUE(pasteboard.readableAtOnce());
    // A worker would have them over X from the main thread.
    EXPECT_FALSE(
        QtConcurrent::run(platform::backgroundPool(), [&pasteboard] { return pasteboard.readableAtOnce(); }).result());

    const SelectionOwner owner({{"UTF8_STRING", "theirs"}});
    EXPECT_TRUE(waitUntil([&] { return !pasteboard.readableAtOnce(); }));
}

TEST(X11Pasteboard, ASnapshotPutBackGivesOtherProgramsTheSameContents)
{
    platform::X11Pasteboard pasteboard;
    const qint64 start = pasteboard.changeCount();
    SelectionOwner owner({{"UTF8_STRING", "Grüße"}, {"text/html", "<i>Grüße</i>"}});
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; }));
    const QMap<QString, QByteArray> snapshot = pasteboard.snapshot();

    pasteboard.write({.text = QStringLiteral("dictated")});
    pasteboard.write({.data = snapshot});
    EXPECT_EQ(xclip({QStringLiteral("-o")}), QByteArray("Grüße"));
    EXPECT_EQ(
        xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("text/html")}), QByteArray("<i>Grüße</i>"));
    EXPECT_TRUE(
        xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")}).contains("app.ostrel.own"));
}

TEST(X11Pasteboard, FilesAndImagesGoOutInTheTypesOtherProgramsRead)
{
    platform::X11Pasteboard pasteboard;
    const QList<QUrl> files {
        QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/c.png"))};
    pasteboard.write({.fileUrls = files});
    EXPECT_EQ(xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("text/uri-list")}).trimmed(),
        QByteArray("file:///tmp/a%20b.txt\r\nfile:///tmp/c.png"));
    EXPECT_EQ(xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("x-special/gnome-copied-files")}),
        QByteArray("copy\nfile:///tmp/a%20b.txt\nfile:///tmp/c.png"));

    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    pasteboard.write({.png = png});
    EXPECT_EQ(xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("image/png")}), png);
}

TEST(X11Pasteboard, AFileListFromAnotherProgramGivesItsLocalFiles)
{
    platform::X11Pasteboard pasteboard;
    const qint64 start = pasteboard.changeCount();
    SelectionOwner owner(
        {{"text/uri-list", "# copied\r\nfile:///home/u/a%20b.txt\r\nhttps://example.com/\r\nfile:///home/u/c.pdf\r\n"},
            {"UTF8_STRING", "a b.txt"}});
    ASSERT_TRUE(waitUntil([&] { return pasteboard.changeCount() != start; }));
    EXPECT_EQ(pasteboard.fileUrls(),
        (QList<QUrl> {QUrl::fromLocalFile(QStringLiteral("/home/u/a b.txt")),
            QUrl::fromLocalFile(QStringLiteral("/home/u/c.pdf"))}));
}

} // namespace
