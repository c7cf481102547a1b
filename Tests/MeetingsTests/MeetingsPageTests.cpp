#include "RecorderFixture.h"

#include "MainWindowTests/MainWindowTesting.h"
#include "Ostrel/Features/Meetings/MeetingsPage.h"

using namespace ostrel;
using namespace viewkit;
using namespace modeltest;
using namespace mainwindowtest;

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Notes\n");
}

QString notesFile(const QString& name)
{
    return QDir(MeetingRecorder::notesFolder()).filePath(name);
}

class MeetingsPageTest : public RecorderTest {
protected:
    Shown show()
    {
        AppModel* m = model.get();
        return Shown([m] { return themed(View(MeetingsPage {m})); }, QSize(860, 1400));
    }
};

} // namespace

TEST_F(MeetingsPageTest, ListsOnlyMarkdownNotesNewestFirst)
{
    EXPECT_TRUE(MeetingsPage::notesFiles(MeetingRecorder::notesFolder()).isEmpty());
    for (const char* name : {"2024-03-01 10.00 Zoom call.md", "2024-03-05 09.00 Meeting.md", "Meeting.MD",
             "Meeting.md.txt", "2024-03-04 16.30 Slack call.md", ".hidden.md"})
        touch(notesFile(QString::fromLatin1(name)));
    QDir().mkpath(notesFile(QStringLiteral("2024-03-05 09.00 Meeting audio")));
    QStringList names;
    for (const QString& file : MeetingsPage::notesFiles(MeetingRecorder::notesFolder()))
        names << QFileInfo(file).fileName();
    EXPECT_EQ(names,
        (QStringList {QStringLiteral("2024-03-05 09.00 Meeting.md"), QStringLiteral("2024-03-04 16.30 Slack call.md"),
            QStringLiteral("2024-03-01 10.00 Zoom call.md"), QStringLiteral(".hidden.md")}));
}

TEST_F(MeetingsPageTest, ShowsTheThirtyNewestNotesWithButtonsToOpenAndShowEach)
{
    Shown shown = show();
    EXPECT_TRUE(shown.showsSoon(QStringLiteral("No meeting notes yet")));
    // The folder is made and opened on demand.
    shown.driver.tap(*shown.find(QStringLiteral("Notes folder")));
    EXPECT_TRUE(QFileInfo(MeetingRecorder::notesFolder()).isDir());
    EXPECT_EQ(platform.workspace.opened, QList<QUrl> {QUrl::fromLocalFile(MeetingRecorder::notesFolder())});

    for (int day = 1; day <= 31; ++day)
        touch(notesFile(QStringLiteral("2024-01-%1 09.00 Meeting.md").arg(day, 2, 10, QLatin1Char('0'))));
    // The list follows the recorder's state, not the folder.
    startRecording();
    ASSERT_TRUE(shown.showsSoon(QStringLiteral("2024-01-31 09.00 Meeting")));
    EXPECT_TRUE(shown.find(QStringLiteral("2024-01-02 09.00 Meeting")));
    EXPECT_FALSE(shown.find(QStringLiteral("2024-01-01 09.00 Meeting")));
    EXPECT_FALSE(shown.find(QStringLiteral("No meeting notes yet")));

    // The rows run newest first, so the first of each button is the newest note's.
    const auto firstButton = [&](const QString& title) {
        const auto all = shown.driver.root().findAll([&](const Element& e) { return e.info.text == title; });
        EXPECT_EQ(all.size(), std::size_t(MeetingsPage::listedNotes));
        return all.front();
    };
    const QString newest = notesFile(QStringLiteral("2024-01-31 09.00 Meeting.md"));
    shown.driver.tap(*firstButton(QStringLiteral("Open")));
    EXPECT_EQ(platform.workspace.opened.last(), QUrl::fromLocalFile(newest));
    shown.driver.tap(*firstButton(QStringLiteral("Show")));
    EXPECT_EQ(platform.workspace.revealed, QStringList {newest});
}

TEST_F(MeetingsPageTest, TheHeroFollowsTheRecorder)
{
    Shown shown = show();
    ASSERT_TRUE(shown.showsSoon(QStringLiteral("Meeting notes")));
    EXPECT_TRUE(
        shown.find(QStringLiteral("A transcript, a summary and action items for any call, written on this computer.")));
    // Out of the box the talk key is one the desktop delivers.
    EXPECT_TRUE(shown.find(
        QStringLiteral("Hold Right Alt and say \u201ctake meeting notes\u201d, then \u201cstop meeting notes\u201d.")));

    platform.systemAudioTap.failure
        = platform::SystemAudioTap::Failure(QStringLiteral("device"), QStringLiteral("no output"));
    shown.driver.tap(*shown.find(QStringLiteral("Take notes")));
    ASSERT_TRUE(waitUntil([&] { return recorder->micOnly(); }));
    const QString since = QStringLiteral("Taking notes · since ")
        + QLocale().toString(clock.now().toLocalTime().time(), QLocale::ShortFormat);
    EXPECT_TRUE(shown.showsSoon(since));
    EXPECT_TRUE(shown.showsSoon(QStringLiteral("Only your side is being recorded")));

    // While the notes are made: the status, a spinner and no button; the warning goes.
    platform.trackTranscriber.phrases[QStringLiteral("you.caf")]
        = {{1, 2, MeetingNotes::Speaker::you, QStringLiteral("hello")}};
    recorder->summarizeMeeting = [](const QString&, auto) {};
    shown.driver.tap(*shown.find(QStringLiteral("Stop and write notes")));
    EXPECT_TRUE(shown.showsSoon(QStringLiteral("Writing the summary…")));
    EXPECT_TRUE(shown.find(QStringLiteral("This takes a moment for a long call.")));
    EXPECT_FALSE(shown.find(QStringLiteral("Take notes")));
    EXPECT_FALSE(shown.find(QStringLiteral("Stop and write notes")));
    EXPECT_FALSE(shown.find(QStringLiteral("Only your side is being recorded")));
}

TEST_F(MeetingsPageTest, Gallery)
{
    touch(notesFile(QStringLiteral("2024-03-04 16.30 Slack call.md")));
    touch(notesFile(QStringLiteral("2024-03-05 08.15 Meeting.md")));
    for (const AppTheme theme : {AppTheme::cream, AppTheme::graphite}) {
        platform.userDefaults.setValue(QString::fromLatin1(appThemeKey), toString(theme));
        const QString suffix
            = palette(theme, AccentColor::ember).isDark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        model->appPage = AppPage::meetings;
        saveWindow(model.get(), platform.userDefaults, QStringLiteral("meetings-idle") + suffix,
            QStringLiteral("2024-03-05 08.15 Meeting"));
        platform.systemAudioTap.failure
            = platform::SystemAudioTap::Failure(QStringLiteral("device"), QStringLiteral("no output"));
        startRecording(QStringLiteral("Zoom"));
        saveWindow(model.get(), platform.userDefaults, QStringLiteral("meetings-recording") + suffix,
            QStringLiteral("Only your side is being recorded"));
        platform.systemAudioTap.failure.reset();
        stopAndFinish();
    }
}
