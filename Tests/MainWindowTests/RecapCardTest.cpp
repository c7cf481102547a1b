// The recap card's texts, chart and chips, and the picture the model shares.
#include "MainWindowTesting.h"
#include "ModelFixture.h"

#include "Ostrel/Features/Overview/RecapCard.h"
#include "OstrelCore/Support/Clock.h"

#include <QFileInfo>
#include <QImage>

using namespace ostrel;
using namespace viewkit;
using namespace modeltest;
using namespace mainwindowtest;

namespace {

const Calendar usEnglish(QTimeZone::utc(), Qt::Sunday, QLocale(QLocale::English, QLocale::UnitedStates));

RecapCard card()
{
    RewindSummary summary;
    summary.activeSeconds = 4 * 3600 + 5 * 60;
    summary.breaks = 3;
    summary.copies = 3;
    summary.screenshots = 1;
    for (const auto& [name, seconds] :
        std::vector<std::pair<QString, double>> {{QStringLiteral("Editor"), 7200}, {QStringLiteral("Browser"), 3600},
            {QStringLiteral("Chat"), 600}, {QStringLiteral("Mail"), 300}, {QStringLiteral("Music"), 60}})
        summary.topApps.append(AppSlice {name.toLower(), name, std::nullopt, seconds});
    return RecapCard {summary, 5400, at(9, 5), QList<double>(24, 0.5), false, at(9, 30), usEnglish};
}

Rendering draw(const RecapCard& c)
{
    return render(View(c), RenderOptions {QSizeF(c.forSharing ? RecapCard::shareWidth : 520, 0), 2, ColorScheme::dark});
}

TEST(RecapCardTest, ShowsTheDayInFiguresTopApplicationsAndChips)
{
    const Rendering shown = draw(card());
    for (const char* text : {"Your day", "Tuesday, March 5", "4h 5m", "worked", "9:05\u202fAM", "3", "1h 30m", "Editor",
             "Browser", "Chat", "12 AM", "11 PM", "1 screenshot", "3 copies"}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_TRUE(shown.root().findText(t) || shown.root().findText(QString(t).replace(u'\u202f', u' '))) << text;
    }
    EXPECT_FALSE(shown.root().findText(QStringLiteral("Mail"))) << "three applications at most";
    EXPECT_FALSE(shown.root().findText(QStringLiteral("voice notes")));
    EXPECT_FALSE(shown.root().findText(QStringLiteral("Tavrin"))) << "the mark is for sharing only";
}

TEST(RecapCardTest, LeavesOutWhatItHasNot)
{
    RecapCard c = card();
    c.firstStart = std::nullopt;
    c.hours = QList<double>(23, 0.5);
    c.summary.screenshots = c.summary.copies = c.summary.voiceNotes = 0;
    c.summary.topApps.clear();
    const Rendering shown = draw(c);
    EXPECT_TRUE(shown.root().findText(QStringLiteral("\u2014")));
    EXPECT_FALSE(shown.root().findText(QStringLiteral("12 AM"))) << "no chart without 24 hours";
    EXPECT_FALSE(shown.root().findSymbol(QStringLiteral("doc.on.clipboard"))) << "no chips without captures";

    c.summary.voiceNotes = 1;
    EXPECT_TRUE(draw(c).root().findText(QStringLiteral("1 voice note")));
}

TEST(RecapCardTest, ForSharingItIsAPictureTwiceAsWideAsItsFrame)
{
    RecapCard c = card();
    c.forSharing = true;
    const Rendering shared = draw(c);
    EXPECT_EQ(shared.image.width(), 1120);
    EXPECT_TRUE(shared.root().findText(QStringLiteral("Tavrin")));
    // The gradient card reaches the corners' inside: its top is the dark violet, its bottom black.
    const QColor top = shared.image.pixelColor(shared.image.width() / 2, 4);
    const QColor bottom = shared.image.pixelColor(shared.image.width() / 2, shared.image.height() - 4);
    EXPECT_GT(top.blue(), bottom.blue());
    EXPECT_LT(bottom.lightness(), 10);
}

class ShareRecapTest : public ModelTest {
protected:
    ShareRecapTest() { build(); }

    // Today's card is on the shelf as a picture, on the clipboard, and the shelf's peek shows it.
    void expectShared();
};

TEST_F(ShareRecapTest, KeepsThePictureOnTheShelfAndTheClipboard)
{
    bringToFront(editor);
    model->start();
    work(20 * 60);
    shownPeeks();
    ASSERT_TRUE(waitFor(model->shareRecap()));
    expectShared();
}

// Early in the day, before any work, the card is shared as it is: no work is no fault.
TEST_F(ShareRecapTest, ADayWithoutWorkYetIsSharedAsTheCardShowsIt)
{
    ASSERT_EQ(model->dayStats.untracked().totalActiveSeconds, 0);
    ASSERT_TRUE(waitFor(model->shareRecap()));
    expectShared();
}

void ShareRecapTest::expectShared()
{

    const QList<ShelfItem>& shelf = model->shelfItems.untracked();
    ASSERT_EQ(shelf.size(), 1);
    EXPECT_EQ(shelf[0].kind, ShelfKind::file);
    EXPECT_EQ(QFileInfo(shelf[0].filePath).fileName(), QStringLiteral("My day \u2013 2024-03-05.png"));
    const QImage picture(shelf[0].filePath);
    EXPECT_EQ(picture.width(), 1120);
    EXPECT_GT(picture.height(), 200);

    const std::optional<QByteArray> png = platform.pasteboard.data(QStringLiteral("image/png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(QImage::fromData(*png).width(), 1120);
    const std::optional<QByteArray> files = platform.pasteboard.data(QStringLiteral("text/uri-list"));
    ASSERT_TRUE(files);
    EXPECT_TRUE(
        QString::fromUtf8(*files).contains(QUrl::fromLocalFile(shelf[0].filePath).toString(QUrl::FullyEncoded)));

    const QList<Peek> peeks = shownPeeks();
    ASSERT_EQ(peeks.size(), 1);
    EXPECT_EQ(peeks[0], Peek {Peek::ShelfAdded {shelf[0]}});
}

} // namespace
