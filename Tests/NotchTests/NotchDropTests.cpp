// Files dragged onto the notch: the zone under the pointer, and what a drop stores or says.
#include "Ostrel/Features/Notch/NotchDrop.h"

#include "NotchFixture.h"

#include <QFile>

using namespace ostrel;
using NotchDropping = notchtest::NotchTest;

namespace {

QUrl file(const testsupport::TemporaryHome& home, const QString& name)
{
    const QString path = home.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("notes");
    return QUrl::fromLocalFile(path);
}

QStringList shelfPaths(const AppModel& model)
{
    QStringList paths;
    for (const ShelfItem& item : model.shelfItems.untracked())
        paths << item.filePath;
    return paths;
}

// The text of the message peek showing; empty when none shows.
QString messageShown(const NotchMode& mode)
{
    const auto* message = mode.shown ? std::get_if<Peek::Message>(&mode.shown->kind) : nullptr;
    return message ? message->text : QString();
}

} // namespace

TEST(NotchDropZone, OnlyTheRightHalfOfTheOpenPanelBelowTheNotchLineIsTheAirDropZone)
{
    struct Case {
        NotchMode mode;
        QPointF at;
        DropZone zone;
    };
    // An open panel 780 wide under a notch 30 tall.
    const Case cases[] = {
        {NotchMode::open(), {600, 200}, DropZone::airDrop},
        {NotchMode::open(), {390, 200}, DropZone::shelf},
        {NotchMode::open(), {391, 200}, DropZone::airDrop},
        {NotchMode::open(), {600, 30}, DropZone::shelf},
        {NotchMode::open(), {600, 31}, DropZone::airDrop},
        {NotchMode::open(), {100, 200}, DropZone::shelf},
        {NotchMode::closed(), {600, 200}, DropZone::shelf},
        {NotchMode::peek(Peek {Peek::BreakStarted {}}), {600, 200}, DropZone::shelf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotchDrop::zone(c.mode, c.at, 30, 780), c.zone) << c.at.x() << "," << c.at.y();
}

TEST_F(NotchDropping, ADragOpensTheShelfFollowsThePointerAndLeavingKeepsThePanelOpen)
{
    const viewkit::DropDelegate drop = NotchDrop {notch().state(), notch(), 780}.delegate();
    drop.dropEntered({{10, 10}, {}});
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::shelf);
    EXPECT_TRUE(notch().state().dropTargeted.untracked());
    drop.dropUpdated({{600, 200}, {}});
    EXPECT_EQ(notch().state().dropZone.untracked(), DropZone::airDrop);
    drop.dropExited({});
    EXPECT_FALSE(notch().state().dropTargeted.untracked());
    EXPECT_EQ(notch().state().dropZone.untracked(), DropZone::airDrop);
    EXPECT_EQ(mode(), NotchMode::open());
}

TEST_F(NotchDropping, DroppedFilesLandOnTheShelfAsReferencesOnceEachWithinTheLimit)
{
    const QUrl report = file(home, QStringLiteral("report.pdf"));
    const QUrl photo = file(home, QStringLiteral("photo.png"));
    const viewkit::DropDelegate drop = NotchDrop {notch().state(), notch(), 780}.delegate();
    drop.dropEntered({{10, 10}, {report, photo}});
    EXPECT_TRUE(drop.performDrop({{100, 100}, {report, photo}}));
    EXPECT_FALSE(notch().state().dropTargeted.untracked());
    settleListChanges();
    QStringList stored = shelfPaths(*model);
    stored.sort();
    EXPECT_EQ(stored, QStringList({photo.toLocalFile(), report.toLocalFile()}));
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::open()) << "the new items show in the open shelf";

    model->updateSettings([](AppSettings& s) { s.shelfLimit = 3; });
    drop.performDrop({{100, 100}, {report, file(home, QStringLiteral("a.txt")), file(home, QStringLiteral("b.txt"))}});
    settleListChanges();
    EXPECT_EQ(shelfPaths(*model).size(), 3) << "the oldest goes past the limit; the same file twice is one item";
    EXPECT_FALSE(shelfPaths(*model).contains(report.toLocalFile()));
}

TEST_F(NotchDropping, AFileDroppedAgainIsNotAddedAndNothingShows)
{
    const QUrl report = file(home, QStringLiteral("report.pdf"));
    NotchDrop drop {notch().state(), notch(), 780};
    drop.perform(DropZone::shelf, {report});
    settleListChanges();
    steps.advance(0);
    drop.perform(DropZone::shelf, {report});
    settleListChanges();
    steps.advance(0);
    EXPECT_EQ(shelfPaths(*model), QStringList {report.toLocalFile()});
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(NotchDropping, FilesDroppedOnTheAirDropZoneCloseTheNotchAndHearThatItIsMissingHere)
{
    notch().open(NotchTab::shelf);
    NotchDrop {notch().state(), notch(), 780}.perform(DropZone::airDrop, {file(home, QStringLiteral("photo.png"))});
    steps.advance(0);
    EXPECT_EQ(messageShown(mode()), QStringLiteral("AirDrop isn't available on Linux."));
    EXPECT_TRUE(model->shelfItems.untracked().isEmpty());
}
