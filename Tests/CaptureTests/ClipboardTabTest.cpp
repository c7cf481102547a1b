// The clipboard tab and its rows on the real model, driven through real input events.
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Clipboard/ClipboardRow.h"
#include "Ostrel/Features/Clipboard/ClipboardTab.h"
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "OstrelTests/ModelFixture.h"
#include "OstrelTests/WriterLockHolder.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"

#include "Support/EventLoop.h"
#include "Support/PngBytes.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace {

using namespace modeltest;
using ostrel::ClipboardContent;
using ostrel::ClipboardItem;
using ostrel::ClipboardKind;
using viewkit::Element;

class ClipboardTabTest : public ModelTest {
protected:
    ClipboardTabTest() { build().start(); }

    void copy(const QString& text, const std::optional<QString>& source = std::nullopt)
    {
        clock.advance(1);
        ASSERT_TRUE(waitFor(model->clipboardCaptured(ClipboardContent::text(text), source)));
    }

    void show()
    {
        view = std::make_unique<viewkit::HostingView>([this] {
            return viewkit::View(ostrel::ClipboardTab {*model, [this] { ++finished; }, [this] { ++closed; }});
        });
        view->resize(640, 300);
        view->show();
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
    }

    // The list changes asked for are stored, shown and laid out.
    void listShown()
    {
        settleListChanges();
        driver->wait(0);
    }
    const Element* find(const QString& name) { return driver->find(name); }
    // A whole row, by the title that starts its label.
    const Element* row(const QString& title)
    {
        return driver->root().find(
            [&](const Element& e) { return e.info->accessibilityLabel.startsWith(title + QStringLiteral(", ")); });
    }
    const Element& searchField() { return *driver->root().findKind(QStringLiteral("TextField")); }
    QStringList rowTitles()
    {
        QStringList titles;
        for (const ClipboardItem& item : model->clipboardItems.untracked())
            titles.append(item.text.value_or(QString()));
        return titles;
    }

    int finished = 0;
    int closed = 0;
    std::unique_ptr<viewkit::HostingView> view;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

TEST_F(ClipboardTabTest, AnEmptyHistoryInvitesACopyAndOffersNoClearing)
{
    show();
    EXPECT_NE(find(QStringLiteral("Copy something with Ctrl+C")), nullptr);
    EXPECT_NE(find(QStringLiteral("Pause history")), nullptr);
    EXPECT_EQ(find(QStringLiteral("Clear history")), nullptr);
    EXPECT_NE(find(QStringLiteral("Ctrl+Alt+V anywhere · ↩ to copy")), nullptr);

    driver->tap(*find(QStringLiteral("Pause history")));
    EXPECT_FALSE(model->settings.untracked().clipboardHistoryEnabled);
    EXPECT_NE(find(QStringLiteral("History is paused")), nullptr);
    EXPECT_NE(find(QStringLiteral("Resume history")), nullptr);
}

TEST_F(ClipboardTabTest, SearchingNarrowsTheListAndSaysWhenNothingMatches)
{
    copy(QStringLiteral("alpha"));
    copy(QStringLiteral("beta"));
    show();
    driver->type(searchField(), QStringLiteral("zzz"));
    EXPECT_NE(find(QStringLiteral("Nothing matches “zzz”")), nullptr);
    EXPECT_NE(find(QStringLiteral("0")), nullptr);
}

TEST_F(ClipboardTabTest, TheKeyboardMovesTheHighlightAndReturnPicks)
{
    for (const char* text : {"one", "two", "three"})
        copy(QLatin1String(text));
    show();
    driver->type(searchField(), QStringLiteral("o"));
    // "two" and "one" match, newest first.
    for (int i = 0; i < 3; ++i)
        driver->pressKey(Qt::Key_Down);
    driver->pressKey(Qt::Key_Up);
    driver->pressKey(Qt::Key_Up);
    driver->pressKey(Qt::Key_Up);
    driver->pressKey(Qt::Key_Down);
    driver->pressKey(Qt::Key_Return);
    listShown();

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(platform.pasteboard.text(), QStringLiteral("one"));
    EXPECT_TRUE(platform.pasteboard.types().contains(QStringLiteral("app.ostrel.own")));
    EXPECT_EQ(rowTitles(), (QStringList {QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("two")}));
    EXPECT_EQ(find(QStringLiteral("Nothing matches “o”")), nullptr);

    driver->type(searchField(), QStringLiteral("x"));
    driver->pressKey(Qt::Key_Escape);
    EXPECT_EQ(closed, 0);
    EXPECT_NE(find(QStringLiteral("three")), nullptr);
    driver->pressKey(Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
}

TEST_F(ClipboardTabTest, TheKeyboardsRowStandsOutPlainlyFromTheOthers)
{
    for (const char* text : {"one", "two", "three"})
        copy(QLatin1String(text));
    show(); // the newest, "three", has the keyboard
    const auto rowOf = [&](const QString& title) {
        const Element* e = row(title);
        return e ? e->frame() : QRectF();
    };
    const QImage shot = view->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    // How far the row's edge, half way down, stands out from the row's own fill beside it: the
    // outline of the keyboard's row, or nothing on a plain row.
    const auto edgeContrast = [&](const QString& title) {
        const QRectF row = rowOf(title);
        const int y = int(row.center().y() * ratio);
        const int fill = QColor(shot.pixel(int((row.right() - 12) * ratio), y)).lightness();
        int most = 0;
        for (int x = int(row.left() * ratio); x < int((row.left() + 4) * ratio); ++x)
            most = std::max(most, std::abs(QColor(shot.pixel(x, y)).lightness() - fill));
        return most;
    };
    EXPECT_GT(edgeContrast(QStringLiteral("three")), 60);
    for (const char* other : {"one", "two"})
        EXPECT_LT(edgeContrast(QLatin1String(other)), 20) << other;
}

TEST_F(ClipboardTabTest, TheHighlightIsScrolledIntoView)
{
    for (int i = 0; i < 30; ++i)
        copy(QStringLiteral("entry %1").arg(i));
    show();
    driver->type(searchField(), QStringLiteral("entry"));
    for (int i = 0; i < 20; ++i)
        driver->pressKey(Qt::Key_Down);
    const Element* scroll = driver->root().findKind(QStringLiteral("ScrollView"));
    const Element* row = find(QStringLiteral("entry 9"));
    ASSERT_TRUE(scroll && row);
    EXPECT_TRUE(scroll->frame().contains(row->frame().center()))
        << row->frame().y() << " outside " << scroll->frame().y() << "+" << scroll->frame().height();
}

TEST_F(ClipboardTabTest, EveryRowTellsItsAgeFromTheSameMoment)
{
    // Copies a second apart: "entry 11" is the newest.
    for (int i = 0; i < 12; ++i)
        copy(QStringLiteral("entry %1").arg(i));
    clock.advance(1);
    show();
    // The list stays open while time passes; rows hovered or scrolled into view are built now.
    clock.advance(40);
    const QRegularExpression age(QStringLiteral("^entry (\\d+), (\\d+) seconds? ago$"));
    // The rows on show, each by its age less the one its copy's place gives it: the same for all.
    int seen = 0;
    const auto offsets = [&] {
        QMap<int, QString> found;
        for (int i = 0; i < 12; ++i) {
            const Element* e = row(QStringLiteral("entry %1").arg(i));
            if (!e)
                continue;
            const QString label = e->info->accessibilityLabel;
            const QRegularExpressionMatch m = age.match(label);
            EXPECT_TRUE(m.hasMatch()) << label.toStdString();
            found.insert(m.captured(2).toInt() - (12 - i), label);
            ++seen;
        }
        return found;
    };
    const auto print
        = [](const QMap<int, QString>& found) { return QStringList(found.values()).join(u'|').toStdString(); };

    driver->hover(*find(QStringLiteral("entry 10")));
    const QMap<int, QString> top = offsets();
    EXPECT_EQ(top.size(), 1) << print(top);

    const Element* scroll = driver->root().findKind(QStringLiteral("ScrollView"));
    ASSERT_NE(scroll, nullptr);
    driver->scroll(scroll->frame().center(), QPointF(0, -2000));
    ASSERT_TRUE(waitUntil([&] {
        driver->wait(10);
        return row(QStringLiteral("entry 0")) != nullptr;
    }));
    clock.advance(40);
    driver->hover(*find(QStringLiteral("entry 1")));
    const QMap<int, QString> bottom = offsets();
    EXPECT_EQ(bottom.size(), 1) << print(bottom);
    EXPECT_GE(seen, 12) << "both ends of the list were on show";
}

TEST_F(ClipboardTabTest, ClearingKeepsPinnedEntries)
{
    copy(QStringLiteral("keep me"));
    copy(QStringLiteral("drop me"));
    model->clipboard().setPinned(model->clipboardItems.untracked().last().id, true);
    int tidied = 0;
    model->tidiedUp = [&] { ++tidied; };
    show();
    driver->tap(*find(QStringLiteral("Clear history")));
    listShown();
    EXPECT_EQ(rowTitles(), QStringList {QStringLiteral("keep me")});
    EXPECT_EQ(tidied, 1);
}

TEST_F(ClipboardTabTest, ARowCopiesOnAClickPicksOnADoubleClickAndPinsOnHover)
{
    copy(QStringLiteral("first"), QStringLiteral("Mail"));
    copy(QStringLiteral("second"));
    show();

    // A single click is known once no second one follows.
    driver->tap(*find(QStringLiteral("first")));
    const auto showsCopied = [&] {
        driver->wait(20);
        return find(QStringLiteral("Copied")) != nullptr;
    };
    ASSERT_TRUE(waitUntil(showsCopied));
    listShown();
    EXPECT_EQ(platform.pasteboard.text(), QStringLiteral("first"));
    EXPECT_EQ(rowTitles().first(), QStringLiteral("first"));
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(waitUntil([&] { return !showsCopied(); }));

    driver->hover(*find(QStringLiteral("second")));
    ASSERT_NE(find(QStringLiteral("Pin")), nullptr);
    driver->tap(*find(QStringLiteral("Pin")));
    listShown();
    EXPECT_EQ(rowTitles().first(), QStringLiteral("second"));
    EXPECT_TRUE(model->clipboardItems.untracked().first().pinned);
    driver->hover(*find(QStringLiteral("second")));
    EXPECT_NE(find(QStringLiteral("Unpin")), nullptr);
    driver->tap(*find(QStringLiteral("Remove")));
    listShown();
    EXPECT_EQ(rowTitles(), QStringList {QStringLiteral("first")});

    driver->doubleTap(*find(QStringLiteral("first")));
    EXPECT_EQ(finished, 1);
}

// The row's actions store on the history's pool: with the store's writer lock held elsewhere they
// return at once, and once it is let go the list shows them, in the order they were asked for.
TEST_F(ClipboardTabTest, ARowsActionsNeverWaitForTheStore)
{
    copy(QStringLiteral("first"));
    copy(QStringLiteral("second"));
    show();
    testsupport::WriterLockHolder holder(*db);
    driver->hover(*find(QStringLiteral("first")));
    driver->tap(*find(QStringLiteral("Pin")));
    driver->hover(*find(QStringLiteral("second")));
    driver->tap(*find(QStringLiteral("Remove")));
    ASSERT_FALSE(holder.gaveUp()) << "an action waited for the store's writer lock";
    EXPECT_EQ(rowTitles(), (QStringList {QStringLiteral("second"), QStringLiteral("first")}));

    holder.release();
    listShown();
    EXPECT_EQ(rowTitles(), QStringList {QStringLiteral("first")});
    EXPECT_TRUE(model->clipboardItems.untracked().first().pinned);
}

TEST_F(ClipboardTabTest, PickingAPictureWhoseFileIsGoneSaysSoAndLeavesTheClipboard)
{
    const QByteArray png = filledPng(QSize(40, 30), Qt::red);
    clock.advance(1);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(ClipboardContent::image(png), QStringLiteral("Screenshot"))));
    copy(QStringLiteral("kept"));
    platform.pasteboard.copyFromElsewhere({{QStringLiteral("text/plain"), QByteArray("on the clipboard")}});
    const ClipboardItem picture = model->clipboardItems.untracked().last();
    ASSERT_TRUE(QFile::remove(*picture.filePath));
    model->peek = std::nullopt;
    show();

    ostrel::ClipboardTab::pick(*model, picture, [this] { ++finished; });
    EXPECT_EQ(finished, 0) << "nothing to paste";
    EXPECT_EQ(platform.pasteboard.text(), QStringLiteral("on the clipboard"));
    const ostrel::Peek told {
        ostrel::Peek::Message {QStringLiteral("Couldn't copy that image: its file is missing or unreadable."),
            ostrel::Peek::Message::warningSymbol}};
    EXPECT_EQ(model->peek.untracked(), told);
}

// A copied picture's row shows the picture made for its preview, once: hovering the rows and
// typing a search draw it again without asking for it again.
TEST_F(ClipboardTabTest, ACopiedPicturesRowShowsItsPreviewMadeOnce)
{
    const QByteArray png = filledPng(QSize(400, 300), Qt::blue);
    clock.advance(1);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(ClipboardContent::image(png), QStringLiteral("Screenshot"))));
    copy(QStringLiteral("some text"));
    const QString file = *model->clipboardItems.untracked().last().filePath;
    QImage preview(56, 56, QImage::Format_RGB32);
    preview.fill(Qt::green);
    platform.thumbnails.setThumbnail(file, {preview, false});
    show();

    const auto previewColour = [&] {
        const QRectF row
            = this->row(QStringLiteral("Image · %1").arg(ostrel::ByteCountText::file(png.size(), QLocale())))->frame();
        // The preview sits at the row's leading edge, 8 points in, 28 points wide.
        return view->grab().toImage().pixelColor(QPoint(int(row.left() + 8 + 14), int(row.center().y())));
    };
    EXPECT_TRUE(waitUntil([&] {
        driver->wait(10);
        return previewColour() == QColor(Qt::green);
    }));
    driver->hover(*find(QStringLiteral("some text")));
    driver->type(searchField(), QStringLiteral("i"));
    driver->pressKey(Qt::Key_Down);
    EXPECT_EQ(previewColour(), QColor(Qt::green));
    ASSERT_EQ(platform.thumbnails.requested.size(), 1);
    EXPECT_EQ(platform.thumbnails.requested.first(), std::pair(file, ostrel::ThumbnailCache::pixels(QSizeF(28, 28))));
}

TEST(ClipboardRowText, TitlesAndDetails)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
    const auto item = [&](ClipboardKind kind, std::optional<QString> text, qint64 bytes = 0) {
        ClipboardItem i;
        i.kind = kind;
        i.text = std::move(text);
        i.byteSize = bytes;
        i.createdAt = now.addSecs(-120);
        return i;
    };
    const struct {
        ClipboardItem item;
        QString title;
    } cases[] = {
        {item(ClipboardKind::text, QStringLiteral("\tTwo\nlines \n")), QStringLiteral("Two lines")},
        {item(ClipboardKind::text, std::nullopt), QString()},
        {item(ClipboardKind::link, QStringLiteral("https://example.org")), QStringLiteral("https://example.org")},
        {item(ClipboardKind::image, std::nullopt, 2400000), QStringLiteral("Image · 2.4 MB")},
        {item(ClipboardKind::file, QStringLiteral("/tmp/Report.pdf")), QStringLiteral("Report.pdf")},
        {item(ClipboardKind::file, QStringLiteral("/tmp/a\n/tmp/b\n/tmp/c")), QStringLiteral("3 files")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ostrel::ClipboardRow::title(c.item), c.title);

    ClipboardItem copied = item(ClipboardKind::text, QStringLiteral("x"));
    EXPECT_EQ(ostrel::ClipboardRow::detail(copied, now), QStringLiteral("2 minutes ago"));
    copied.sourceApp = QStringLiteral("Mail");
    EXPECT_EQ(ostrel::ClipboardRow::detail(copied, now), QStringLiteral("Mail · 2 minutes ago"));
}

} // namespace
