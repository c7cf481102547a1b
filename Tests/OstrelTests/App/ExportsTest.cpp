// The report and data exports and erasing everything, on the real model and database.
#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Reports/ReportInputs.h"
#include "OstrelCore/Support/UserFolders.h"
#include "OstrelTests/ModelFixture.h"
#include "Support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <unistd.h>

namespace {

using namespace modeltest;
using ostrel::ExportState;

class ExportsTest : public ModelTest {
protected:
    ExportsTest()
    {
        build().start();
        bringToFront(editor);
        work(600);
    }

    // Waits for the running export to end and answers its state.
    ExportState finished() const
    {
        EXPECT_TRUE(waitUntil(
            [&] { return !std::holds_alternative<ExportState::Working>(model->exportState.untracked().value); }));
        return model->exportState.untracked();
    }

    static QString downloads(const QString& name) { return QDir(ostrel::UserFolders::downloads()).filePath(name); }

    // The sheet names as Python's own ZIP and XML readers find them in the file.
    static QStringList sheetNames(const QString& path)
    {
        QProcess python;
        python.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import sys, zipfile, xml.etree.ElementTree as ET\n"
                               "book = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('xl/workbook.xml'))\n"
                               "print('\\n'.join(s.get('name') for s in book.iter() if s.tag.endswith('}sheet')))"),
                path});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
    }
};

TEST_F(ExportsTest, TheReportGoesToDownloadsUnderAFreeNameAndOntoTheShelf)
{
    const QString plain = downloads(QStringLiteral("Tavrin Report 2024-03-05.xlsx"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(plain).path()));
    for (const QString& taken : {plain, downloads(QStringLiteral("Tavrin Report 2024-03-05 2.xlsx"))}) {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's");
    }

    // Making the workbook takes a while: the report is saved, and put on the shelf, later than it was asked for.
    const auto make = model->makeWorkbook;
    model->makeWorkbook = [&, make](const ostrel::ReportInputs& inputs) {
        clock.advance(90);
        return make(inputs);
    };
    const QDateTime asked = clock.now();
    model->exportReport(ostrel::ReportRange::today());
    // A second request while the first runs does nothing.
    model->exportReport(ostrel::ReportRange::today());
    const QString expected = downloads(QStringLiteral("Tavrin Report 2024-03-05 3.xlsx"));
    EXPECT_EQ(finished(), ExportState {ExportState::Done {QUrl::fromLocalFile(expected)}});
    model->makeWorkbook = make;
    EXPECT_EQ(QDir(ostrel::UserFolders::downloads()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(sheetNames(expected),
        (QStringList {QStringLiteral("Summary"), QStringLiteral("Days"), QStringLiteral("Hours"),
            QStringLiteral("Apps"), QStringLiteral("Timeline"), QStringLiteral("Work sessions"),
            QStringLiteral("Notifications"), QStringLiteral("Clipboard"), QStringLiteral("Shelf")}));
    ASSERT_EQ(model->shelfItems.untracked().size(), 1);
    EXPECT_EQ(model->shelfItems.untracked().first().filePath, expected);
    EXPECT_EQ(model->shelfItems.untracked().first().createdAt, asked.addSecs(90)) << "dated when it was saved";
    EXPECT_TRUE(dialogs.saveQuestions.isEmpty()) << "Downloads took it: nothing to ask";

    // A range with no days is the plain name.
    model->exportReport(ostrel::ReportRange::custom(day(3), day(5)));
    EXPECT_EQ(finished(),
        ExportState {ExportState::Done {QUrl::fromLocalFile(downloads(QStringLiteral("Tavrin Report.xlsx")))}});
}

// The report joins the shelf off the main thread, where a shelf over its limit deletes its oldest
// items; a file dropped on the shelf meanwhile still shows once the export is done.
TEST_F(ExportsTest, TheReportJoinsAFullShelfAndAFileDroppedMeanwhileStaysShown)
{
    model->updateSettings([](ostrel::AppSettings& s) { s.shelfLimit = 3; });
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        files << home.filePath(QStringLiteral("kept %1.txt").arg(i));
        QFile file(files.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Stored past the limit, as a limit lowered later leaves the shelf.
        model->shelf().addReference(files.last(), clock.now().addSecs(i - 10), 40);
    }

    model->exportReport(ostrel::ReportRange::today());
    const QString dropped = home.filePath(QStringLiteral("dropped.txt"));
    QFile(dropped).open(QIODevice::WriteOnly);
    model->shelf().addReference(dropped, clock.now(), 40);
    model->shelfItems = model->shelf().items();

    ASSERT_TRUE(std::holds_alternative<ExportState::Done>(finished().value));
    EXPECT_EQ(model->shelfItems.untracked(), model->shelf().items()) << "the shelf shown is the one stored";
    QStringList shown;
    for (const ostrel::ShelfItem& item : model->shelfItems.untracked())
        shown << QFileInfo(item.filePath).fileName();
    EXPECT_TRUE(shown.contains(QStringLiteral("Tavrin Report 2024-03-05.xlsx"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("dropped.txt"))) << shown.join(u',').toStdString();
    EXPECT_LE(shown.size(), 4) << shown.join(u',').toStdString();
}

TEST_F(ExportsTest, WhenDownloadsCannotTakeTheReportTheUserPicksAPlace)
{
    // A file where the Downloads folder belongs.
    QFile blocker(ostrel::UserFolders::downloads());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    dialogs.saveAs = home.filePath(QStringLiteral("picked.xlsx"));
    model->exportReport(ostrel::ReportRange::yesterday());
    EXPECT_EQ(finished(), ExportState {ExportState::Done {QUrl::fromLocalFile(*dialogs.saveAs)}});
    EXPECT_EQ(dialogs.saveQuestions,
        (QList<ostrel::FakeDialogs::SaveQuestion> {{ostrel::UserFolders::home(),
            QStringLiteral("Tavrin Report 2024-03-04.xlsx"), QStringLiteral("Excel workbook (*.xlsx)")}}));
    EXPECT_EQ(sheetNames(*dialogs.saveAs).size(), 9);

    dialogs.saveAs.reset();
    model->exportReport(ostrel::ReportRange::today());
    EXPECT_EQ(finished(), ExportState {ExportState::Idle {}});

    dialogs.saveAs = home.filePath(QStringLiteral("missing/picked.xlsx"));
    model->exportReport(ostrel::ReportRange::today());
    const ExportState failed = finished();
    ASSERT_TRUE(std::holds_alternative<ExportState::Failed>(failed.value));
    EXPECT_TRUE(
        std::get<ExportState::Failed>(failed.value).message.startsWith(QStringLiteral("Couldn't save picked.xlsx")));
}

// A workbook that cannot be made ends the export as failed, with the reason, and the next one runs.
TEST_F(ExportsTest, AWorkbookThatCannotBeMadeEndsTheExportAsFailed)
{
    struct Case {
        const char* name;
        std::function<QByteArray(const ostrel::ReportInputs&)> make;
        QString message;
    };
    const QString tooLarge = QStringLiteral("The archive's size is too large for a ZIP file.");
    const Case cases[] {
        {"over the ZIP format's limits",
            [tooLarge](const ostrel::ReportInputs&) -> QByteArray { throw ostrel::OstrelError::invalid(tooLarge); },
            tooLarge},
        {"out of memory", [](const ostrel::ReportInputs&) -> QByteArray { throw std::bad_alloc(); },
            QStringLiteral("there wasn't enough memory to make the workbook")},
    };
    const auto made = model->makeWorkbook;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->makeWorkbook = c.make;
        model->exportReport(ostrel::ReportRange::today());
        EXPECT_EQ(finished(), ExportState {ExportState::Failed {c.message}});
        EXPECT_TRUE(QDir(ostrel::UserFolders::downloads()).entryList(QDir::Files).isEmpty());
    }
    model->makeWorkbook = made;
    model->exportReport(ostrel::ReportRange::today());
    EXPECT_TRUE(std::holds_alternative<ExportState::Done>(finished().value));
}

// The Hours sheet counts the day's work like its Total does, time in our own windows included.
TEST_F(ExportsTest, TheHoursOfTheReportAddUpToTheDaysTotal)
{
    platform.workspace.activate({getpid(), QStringLiteral("tavrin-notch"), QStringLiteral("Tavrin"), {}, true});
    work(1200);
    model->exportReport(ostrel::ReportRange::today());
    const ExportState state = finished();
    ASSERT_TRUE(std::holds_alternative<ExportState::Done>(state.value));

    // Row 2 of the third sheet: the date, 24 hours in minutes, the total in days.
    QProcess python;
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import sys, zipfile, xml.etree.ElementTree as ET\n"
                           "sheet = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet3.xml'))\n"
                           "row = [r for r in sheet.iter() if r.tag.endswith('}row') and r.get('r') == '2'][0]\n"
                           "print(' '.join(v.text for v in row.iter() if v.tag.endswith('}v')))"),
            std::get<ExportState::Done>(state.value).file.toLocalFile()});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList values = QString::fromUtf8(python.readAllStandardOutput()).simplified().split(u' ');
    ASSERT_EQ(values.size(), 26);
    double minutes = 0;
    for (qsizetype hour = 1; hour <= 24; ++hour)
        minutes += values[hour].toDouble();
    const double total = values[25].toDouble() * 24 * 60;
    EXPECT_NEAR(total, 30, 1) << "ten minutes in the editor, twenty in our own window";
    EXPECT_NEAR(minutes, total, 1);
}

TEST_F(ExportsTest, TheDataExportWritesWhereTheUserSaysAndReportsAFailure)
{
    dialogs.saveAs = home.filePath(QStringLiteral("export.json"));
    model->exportData();
    EXPECT_EQ(dialogs.saveQuestions,
        (QList<ostrel::FakeDialogs::SaveQuestion> {{ostrel::UserFolders::documents(),
            QStringLiteral("Tavrin Export 2024-03-05.json"), QStringLiteral("JSON (*.json)")}}));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(*dialogs.saveAs); }));
    QFile file(*dialogs.saveAs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(document.value(QStringLiteral("format")).toInt(), 1);
    EXPECT_EQ(
        document.value(QStringLiteral("tables")).toObject().value(QStringLiteral("work_sessions")).toArray().size(), 1);

    // Cancelled: nothing written, nothing said.
    dialogs.saveAs.reset();
    model->exportData();
    EXPECT_FALSE(model->peek.untracked());

    dialogs.saveAs = home.filePath(QStringLiteral("missing/export.json"));
    model->exportData();
    ASSERT_TRUE(
        waitUntil([&] { return model->peek.untracked() && model->peek.untracked()->is<ostrel::Peek::Message>(); }));
    EXPECT_TRUE(std::get<ostrel::Peek::Message>(model->peek.untracked()->kind)
                    .text.startsWith(QStringLiteral("Couldn't export your data: Couldn't save export.json")));
}

// Quitting while both exports run: the model goes at once, and whatever reached the disk is whole.
TEST_F(ExportsTest, AModelThatGoesWhileExportingLeavesNoPartialFiles)
{
    dialogs.saveAs = home.filePath(QStringLiteral("export.json"));
    model->exportReport(ostrel::ReportRange::custom(day(-399), day()));
    model->exportData();
    build();
    runFor(1000);
    for (const QString& report : QDir(ostrel::UserFolders::downloads()).entryList(QDir::Files))
        EXPECT_EQ(sheetNames(downloads(report)).size(), 9) << report.toStdString();
    QFile json(*dialogs.saveAs);
    if (json.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(QJsonDocument::fromJson(json.readAll()).isNull());
    }
}

TEST_F(ExportsTest, ErasingLeavesAFreshStartWithTheNameAndTheWelcomeKept)
{
    model->updateSettings([](ostrel::AppSettings& s) {
        s.userName = QStringLiteral("Ada");
        s.breakAfterMinutes = 20;
        s.talkKey = ostrel::TalkKey::fn;
    });
    const QString kept = home.filePath(QStringLiteral("kept.txt"));
    QFile outside(kept);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    const ostrel::ShelfItem pinned = *model->shelf().addReference(kept, clock.now(), 40);
    model->shelf().setPinned(pinned.id, true);
    const ostrel::ClipboardItem copied = *model->clipboard().add(
        ostrel::ClipboardContent::text(QStringLiteral("a secret copied text")), std::nullopt, clock.now(), 50);
    model->clipboard().setPinned(copied.id, true);
    model->reloadAll();
    ASSERT_TRUE(model->openInterval());
    model->notificationsToday = 3;
    const auto notificationsVersion = model->notificationsVersion.untracked();

    model->eraseAllData();

    // Nothing erased is left on the disk, in the file or in its write-ahead log.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(home.filePath(QStringLiteral("ostrel.sqlite")) + suffix);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        EXPECT_FALSE(bytes.contains("a secret copied text")) << "ostrel.sqlite" << suffix.toStdString();
    }
    EXPECT_TRUE(model->shelfItems.untracked().isEmpty());
    EXPECT_TRUE(model->clipboardItems.untracked().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(kept)) << "a referenced file is not the shelf's to delete";
    EXPECT_TRUE(storedSessions().isEmpty());
    EXPECT_FALSE(model->tracker.untracked().current());
    EXPECT_FALSE(model->openInterval());
    settleDayReads();
    EXPECT_EQ(model->notificationsToday.untracked(), 0) << "Rewind and Overview count afresh";
    EXPECT_GT(model->notificationsVersion.untracked(), notificationsVersion);
    const ostrel::Peek done {
        ostrel::Peek::Message {QStringLiteral("Your Tavrin data is erased."), QStringLiteral("trash")}};
    EXPECT_EQ(model->peek.untracked(), done) << "nothing failed, and the user is told it is done";

    ostrel::AppSettings expected = ostrel::AppSettings::defaults();
    expected.userName = QStringLiteral("Ada");
    expected.welcomeCompleted = true;
    expected.launchAtLoginApplied = true;
    EXPECT_EQ(model->settings.untracked(), expected);
    EXPECT_EQ(model->settingsStore().loadSettings(), expected);
    EXPECT_EQ(expected.talkKey, ostrel::TalkKey::rightOption) << "a talk key the desktop delivers";

    // The next tick starts a new session and interval on the empty database.
    work(30);
    EXPECT_EQ(storedSessions().size(), 1);
    ASSERT_EQ(storedIntervals().size(), 1);
    EXPECT_EQ(storedIntervals().first().bundleId, editor.bundleIdentifier);
}

} // namespace
