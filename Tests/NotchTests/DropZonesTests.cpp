// Files dragged over the open panel: the two drop zones in place of the tab, the one under the
// pointer lit, and what a drop on each does, through the notch's own view.
#include "Ostrel/Features/Shelf/DropZones.h"

#include "NotchGallery.h"

#include <QFile>

using namespace ostrel;
using namespace viewkit;
using notchtest::NotchGallery;

namespace {

const QString shelfTitle = QStringLiteral("Keep on Shelf");
const QString airDropTitle = QStringLiteral("AirDrop");

class DropZonesTest : public NotchGallery {
protected:
    DropZonesTest() { notch(); }

    QUrl file(const QString& name)
    {
        const QString path = home.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("notes");
        return QUrl::fromLocalFile(path);
    }
    // The zone target whose label starts with `title`, or null.
    const Element* target(const QString& title)
    {
        return drive().root().find(
            [&title](const Element& e) { return e.info->accessibilityLabel.startsWith(title + u','); });
    }
    // The title of the zone that is lit (the header's tab icons are selected elements too); empty when none is.
    QString lit()
    {
        for (const QString& title : {shelfTitle, airDropTitle}) {
            if (drive().root().find(
                    [&title](const Element& e) { return e.info->accessibilitySelected && e.findText(title); }))
                return title;
        }
        return QString();
    }
    // A point in the open panel's left or right half, below the notch.
    QPointF inHalf(DropZone zone)
    {
        const QSizeF size = panel().frame().size();
        return QPointF(zone == DropZone::airDrop ? size.width() * 0.75 : size.width() * 0.25, size.height() * 0.6);
    }
    QString messageShown()
    {
        const NotchMode& now = mode();
        const auto* message = now.shown ? std::get_if<Peek::Message>(&now.shown->kind) : nullptr;
        return message ? message->text : QString();
    }
};

} // namespace

TEST_F(DropZonesTest, ADragOverTheNotchShowsTheZonesAndLightsTheOneUnderThePointer)
{
    model->tab = NotchTab::clipboard;
    const QList<QUrl> files {file(QStringLiteral("notes.txt"))};
    const QPointF notchCentre(panel().frame().width() / 2.0, 10);
    EXPECT_TRUE(dragFiles(QEvent::DragEnter, notchCentre, files));
    ASSERT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(lit(), shelfTitle) << "a drag comes in over the shelf";
    EXPECT_NE(find(QStringLiteral("Drag it out again anytime")), nullptr);
    EXPECT_NE(find(QStringLiteral("Isn't available on Linux")), nullptr);
    EXPECT_EQ(find(QStringLiteral("Pause history")), nullptr) << "the zones take the tab's place";
    EXPECT_NE(find(QStringLiteral("Close")), nullptr) << "the header stays";

    const QRectF shelf = target(shelfTitle)->frame();
    const QRectF airDrop = target(airDropTitle)->frame();
    EXPECT_NEAR(shelf.width(), airDrop.width(), 1) << "two equal halves";
    EXPECT_LT(shelf.right(), airDrop.left());

    // Right half below the notch, back left, then the notch's own strip on the right.
    struct Step {
        QPointF at;
        QString lit;
    };
    const QSizeF size = panel().frame().size();
    for (const Step& step : {Step {inHalf(DropZone::airDrop), airDropTitle}, Step {inHalf(DropZone::shelf), shelfTitle},
             Step {QPointF(size.width() * 0.75, 10), shelfTitle}, Step {inHalf(DropZone::airDrop), airDropTitle}}) {
        SCOPED_TRACE(testing::Message() << step.at.x() << "," << step.at.y());
        EXPECT_TRUE(dragFiles(QEvent::DragMove, step.at, files));
        EXPECT_EQ(lit(), step.lit);
        // The other target waits dimmed; the lit one shows whole.
        const bool airDropLit = step.lit == airDropTitle;
        EXPECT_DOUBLE_EQ(target(airDropTitle)->findText(airDropTitle)->opacity(), airDropLit ? 1.0 : 0.75);
        EXPECT_DOUBLE_EQ(target(shelfTitle)->findText(shelfTitle)->opacity(), airDropLit ? 0.75 : 1.0);
    }

    dragFiles(QEvent::DragLeave, {}, files);
    EXPECT_EQ(target(shelfTitle), nullptr);
    EXPECT_EQ(model->tab.untracked(), NotchTab::shelf);
    EXPECT_NE(find(QStringLiteral("Press Print Screen to take a screenshot, or drop files here")), nullptr)
        << "the shelf the drag opened shows when it leaves";
    EXPECT_EQ(mode(), NotchMode::open());
}

TEST_F(DropZonesTest, ADropOnEachZoneDoesWhatThatZoneSays)
{
    struct Case {
        DropZone zone;
        NotchMode after;
        QString message;
        bool shelved;
    };
    const Case cases[] = {
        {DropZone::shelf, NotchMode::open(), QString(), true},
        {DropZone::airDrop,
            NotchMode::peek(Peek {
                Peek::Message {QStringLiteral("AirDrop isn't available on Linux."), Peek::Message::warningSymbol}}),
            QStringLiteral("AirDrop isn't available on Linux."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.zone));
        notch().setMode(NotchMode::closed());
        model->shelf().clear(true);
        model->shelfItems = QList<ShelfItem> {};
        const QList<QUrl> files {file(QStringLiteral("report.pdf")), file(QStringLiteral("photo.png"))};
        ASSERT_TRUE(dragFiles(QEvent::DragEnter, QPointF(panel().frame().width() / 2.0, 10), files));
        ASSERT_TRUE(dragFiles(QEvent::DragMove, inHalf(c.zone), files));
        ASSERT_TRUE(dragFiles(QEvent::Drop, inHalf(c.zone), files));
        settleListChanges();
        steps.advance(0);
        EXPECT_FALSE(notch().state().dropTargeted.untracked());
        EXPECT_EQ(messageShown(), c.message);
        EXPECT_EQ(mode().kind, c.after.kind);

        QStringList shelved;
        for (const ShelfItem& item : model->shelfItems.untracked())
            shelved << item.filePath;
        shelved.sort();
        const QStringList dropped
            = c.shelved ? QStringList {files[1].toLocalFile(), files[0].toLocalFile()} : QStringList {};
        EXPECT_EQ(shelved, dropped);
        for (const QUrl& dropped : files)
            EXPECT_TRUE(QFile::exists(dropped.toLocalFile())) << "the shelf keeps a reference; the file stays";
    }
}

TEST_F(DropZonesTest, TheZonesAreDrawnWithEitherLitInBothThemes)
{
    const QSizeF size(820, 368);
    notch().open(NotchTab::shelf);
    notch().state().dropTargeted = true;
    for (const DropZone zone : {DropZone::shelf, DropZone::airDrop}) {
        notch().state().dropZone = zone;
        const Rendering rendering = draw(false, size);
        EXPECT_NE(rendering.root().findText(shelfTitle), nullptr);
        EXPECT_NE(rendering.root().findText(airDropTitle), nullptr);
        saveBoth(
            zone == DropZone::shelf ? QStringLiteral("open-drop-shelf") : QStringLiteral("open-drop-airdrop"), size);
    }
}
