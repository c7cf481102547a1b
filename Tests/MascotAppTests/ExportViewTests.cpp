// The export card in the open notch panel, on a real model whose exports write real workbooks to
// the temporary home's Downloads folder.
#include "OstrelCore/Database/Connection.h"
#include "OstrelCore/Support/UserFolders.h"

#include "NotchGallery.h"
#include "Support/EventLoop.h"

#include <QDateEdit>
#include <QDir>

using namespace ostrel;
using namespace viewkit;
using notchtest::NotchGallery;

namespace {

const QString todayTip = QStringLiteral("Download today's data as an Excel file");
const QString yesterdayTip = QStringLiteral("Download yesterday's data as an Excel file");
const QString weekTip = QStringLiteral("Download the last 7 days' data as an Excel file");

class ExportViewTest : public NotchGallery {
protected:
    ExportViewTest()
    {
        model->start();
        bringToFront(editor);
        work(600);
        model->showExport = true;
        notch().open(NotchTab::today);
    }

    const Element* withHelp(const QString& help)
    {
        return drive().root().find([&help](const Element& e) { return e.info->help == help; });
    }
    void tapHelp(const QString& help)
    {
        const Element* element = withHelp(help);
        ASSERT_NE(element, nullptr) << help.toStdString();
        drive().tap(*element);
    }
    QDateEdit* picker(const QString& name)
    {
        const Element* element = find(name);
        return element ? qobject_cast<QDateEdit*>(notch().view().hostedWidget(*element)) : nullptr;
    }
    bool showsChoices() { return withHelp(todayTip) != nullptr; }
    ExportState finished()
    {
        EXPECT_TRUE(waitUntil(
            [&] { return !std::holds_alternative<ExportState::Working>(model->exportState.untracked().value); }));
        return model->exportState.untracked();
    }
    static QString downloads(const QString& name) { return QDir(UserFolders::downloads()).filePath(name); }
    void saveCard(const QString& name) { saveBoth(QStringLiteral("export-") + name, QSizeF(780, 330)); }
};

} // namespace

TEST_F(ExportViewTest, TheChoicesLabelTheirDaysAndTheCustomRangeStartsTwoWeeksBack)
{
    saveCard(QStringLiteral("choices"));
    ASSERT_NE(find(QStringLiteral("Export your data")), nullptr);
    ASSERT_NE(find(QStringLiteral("Close export")), nullptr);
    struct Case {
        const QString& tip;
        const char* title;
        const char* dates;
    };
    // Tuesday 5 March 2024.
    for (const Case& c : {Case {todayTip, "Today", "Mar 5"}, Case {yesterdayTip, "Yesterday", "Mar 4"},
             Case {weekTip, "Last 7 days", "Feb 28 – Mar 5"}}) {
        const Element* choice = withHelp(c.tip);
        ASSERT_NE(choice, nullptr) << c.title;
        EXPECT_NE(choice->findText(QString::fromUtf8(c.title)), nullptr) << c.title;
        EXPECT_NE(choice->findText(QString::fromUtf8(c.dates)), nullptr) << c.dates;
    }
    EXPECT_LT(withHelp(todayTip)->frame().right(), withHelp(yesterdayTip)->frame().left()) << "side by side, in order";

    QDateEdit* from = picker(QStringLiteral("From"));
    QDateEdit* to = picker(QStringLiteral("To"));
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->date(), QDate(2024, 2, 21));
    EXPECT_EQ(to->date(), QDate(2024, 3, 5));
    // Written as the quick choices write their days; a day of another year names its year.
    EXPECT_EQ(from->text(), QStringLiteral("Feb 21"));
    EXPECT_EQ(to->text(), QStringLiteral("Mar 5"));
    from->setDate(QDate(2023, 12, 30));
    EXPECT_TRUE(waitUntil([&] { return from->text() == QStringLiteral("Dec 30, 2023"); }))
        << from->text().toStdString();
    from->setDate(QDate(2024, 2, 21));
    for (QDateEdit* edit : {from, to}) {
        EXPECT_EQ(edit->maximumDate(), QDate(2024, 3, 5)) << "no day after today";
        edit->setDate(QDate(2024, 4, 1));
        EXPECT_EQ(edit->date(), QDate(2024, 3, 5));
    }
    EXPECT_TRUE(panel().isKey()) << "the date fields can take the keyboard";
}

TEST_F(ExportViewTest, AQuickChoiceWritesTheWorkbookAndTheResultOpensShowsOrStartsOver)
{
    tapHelp(todayTip);
    ASSERT_TRUE(std::holds_alternative<ExportState::Working>(model->exportState.untracked().value));
    drive();
    EXPECT_NE(find(QStringLiteral("Building your workbook…")), nullptr);
    EXPECT_FALSE(showsChoices()) << "only the header and the progress row while working";
    EXPECT_NE(find(QStringLiteral("Close export")), nullptr);
    saveCard(QStringLiteral("working"));

    const QString file = downloads(QStringLiteral("Tavrin Report 2024-03-05.xlsx"));
    EXPECT_EQ(finished(), ExportState {ExportState::Done {QUrl::fromLocalFile(file)}});
    ASSERT_TRUE(QFileInfo(file).size() > 0);
    drive();
    EXPECT_NE(find(QStringLiteral("Saved “Tavrin Report 2024-03-05.xlsx”")), nullptr);
    EXPECT_NE(find(QStringLiteral("In Downloads and on your Shelf")), nullptr);
    saveCard(QStringLiteral("done"));

    tap(QStringLiteral("Open"));
    EXPECT_EQ(platform.workspace.opened, QList<QUrl> {QUrl::fromLocalFile(file)});
    tap(QStringLiteral("Show in Folder"));
    EXPECT_EQ(platform.workspace.revealed, QStringList {file});
    tap(QStringLiteral("Export another"));
    EXPECT_EQ(model->exportState.untracked(), ExportState {});
    EXPECT_TRUE(showsChoices());
}

TEST_F(ExportViewTest, TheResultNamesTheFolderItWentToAndTheShelfOnlyWhenItWasAdded)
{
    // Saved elsewhere through the save dialog, and on the shelf; then a file the shelf does not hold.
    tapHelp(todayTip);
    ASSERT_TRUE(std::holds_alternative<ExportState::Done>(finished().value));
    const QString onShelf = model->shelfItems.untracked().first().filePath;
    const QString documents = QFileInfo(onShelf).dir().filePath(QStringLiteral("../Documents/Tavrin Report.xlsx"));
    struct Case {
        QString path;
        const char* line;
    };
    for (const Case& c :
        {Case {onShelf, "In Downloads and on your Shelf"}, Case {QDir::cleanPath(documents), "In Documents"}}) {
        model->exportState = ExportState {ExportState::Done {QUrl::fromLocalFile(c.path)}};
        drive();
        EXPECT_NE(find(QString::fromUtf8(c.line)), nullptr) << c.line;
    }
}

TEST_F(ExportViewTest, TheCustomRangeExportsTheSameDaysWhicheverWayRoundItsDatesAre)
{
    for (const bool swapped : {false, true}) {
        QDateEdit* from = picker(QStringLiteral("From"));
        QDateEdit* to = picker(QStringLiteral("To"));
        ASSERT_TRUE(from && to);
        const QDate first = swapped ? QDate(2024, 3, 3) : QDate(2024, 3, 1);
        const QDate last = swapped ? QDate(2024, 3, 1) : QDate(2024, 3, 3);
        from->setDate(first);
        to->setDate(last);
        // The card's own button; the header's export toggle bears the same name.
        const Element* button = drive().root().findText(QStringLiteral("Export"));
        ASSERT_NE(button, nullptr);
        drive().tap(*button);
        const ExportState state = finished();
        const auto* done = std::get_if<ExportState::Done>(&state.value);
        ASSERT_NE(done, nullptr);
        const QString name = done->file.fileName();
        EXPECT_TRUE(name == QStringLiteral("Tavrin Report 2024-03-01 to 2024-03-03.xlsx")
            || name == QStringLiteral("Tavrin Report 2024-03-01 to 2024-03-03 2.xlsx"))
            << name.toStdString();
        // The chosen dates outlast the result, for the next export or a try again.
        tap(QStringLiteral("Export another"));
        ASSERT_TRUE(picker(QStringLiteral("From")) && picker(QStringLiteral("To")));
        EXPECT_EQ(picker(QStringLiteral("From"))->date(), first);
        EXPECT_EQ(picker(QStringLiteral("To"))->date(), last);
    }
    model->exportState = ExportState {ExportState::Failed {QStringLiteral("No space left on the disk")}};
    drive();
    tap(QStringLiteral("Try again"));
    ASSERT_NE(picker(QStringLiteral("From")), nullptr);
    EXPECT_EQ(picker(QStringLiteral("From"))->date(), QDate(2024, 3, 3));
}

TEST_F(ExportViewTest, AFailureOffersTryAgainAndClosingForgetsItButNotARunningExport)
{
    model->exportState = ExportState {ExportState::Failed {QStringLiteral("No space left on the disk")}};
    drive();
    EXPECT_NE(find(QStringLiteral("Couldn't save the report: No space left on the disk")), nullptr);
    EXPECT_FALSE(showsChoices());
    saveCard(QStringLiteral("failed"));
    tap(QStringLiteral("Try again"));
    EXPECT_TRUE(showsChoices());

    // Closed while failed: the next opening shows the choices.
    model->exportState = ExportState {ExportState::Failed {QStringLiteral("No space left on the disk")}};
    tap(QStringLiteral("Close export"));
    EXPECT_FALSE(model->showExport.untracked());
    EXPECT_EQ(model->exportState.untracked(), ExportState {});

    // Closed while working: the guard stays (a real export may already be done by the time of a tap).
    model->showExport = true;
    model->exportState = ExportState {ExportState::Working {}};
    tap(QStringLiteral("Close export"));
    EXPECT_FALSE(model->showExport.untracked());
    EXPECT_EQ(model->exportState.untracked(), ExportState {ExportState::Working {}}) << "the guard stays";

    // A second request while an export runs waits for it.
    model->exportState = ExportState {};
    model->showExport = true;
    tapHelp(yesterdayTip);
    if (std::holds_alternative<ExportState::Working>(model->exportState.untracked().value))
        model->exportReport(ReportRange::today());
    const ExportState state = finished();
    ASSERT_TRUE(std::holds_alternative<ExportState::Done>(state.value));
    EXPECT_EQ(
        std::get<ExportState::Done>(state.value).file.fileName(), QStringLiteral("Tavrin Report 2024-03-04.xlsx"));
    EXPECT_FALSE(QFileInfo::exists(downloads(QStringLiteral("Tavrin Report 2024-03-05.xlsx"))))
        << "the request during the export was ignored";
}

TEST_F(ExportViewTest, AReportOverRecordsThatCouldNotBeReadFailsRatherThanPassForWhole)
{
    db->write([](Connection& c) { c.execute(QStringLiteral("DROP TABLE notifications")); });
    tapHelp(todayTip);
    EXPECT_EQ(finished(),
        ExportState {ExportState::Failed {QStringLiteral("some of your records couldn't be read (notifications)")}});
    EXPECT_FALSE(QFileInfo::exists(downloads(QStringLiteral("Tavrin Report 2024-03-05.xlsx"))));
    drive();
    EXPECT_NE(find(QStringLiteral("Couldn't save the report: some of your records couldn't be read (notifications)")),
        nullptr);
}
