// What the model makes of copies, screenshots, banners and voice notes, on a real database file.
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Notifications/NotificationStore.h"
#include "OstrelCore/Support/UserFolders.h"
#include "OstrelTests/ModelFixture.h"

#include "Support/EventLoop.h"
#include "Support/PngBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

using namespace modeltest;
using ostrel::AppSettings;
using ostrel::ClipboardContent;
using ostrel::ClipboardKind;
using ostrel::Peek;
using ostrel::ShelfKind;

class CapturedItemsTest : public ModelTest {
protected:
    CapturedItemsTest()
    {
        build().start();
        // Whatever the start greeted with is gone from the notch.
        model->peek = std::nullopt;
    }

    void change(const std::function<void(AppSettings&)>& edit) { model->updateSettings(edit); }

    QString writeImage(const QString& name, const char* format) const
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = home.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    static ostrel::CapturedBanner banner(const QString& app, const QString& title)
    {
        ostrel::CapturedBanner b;
        b.summary = app + QStringLiteral(", ") + title;
        b.title = title;
        return b;
    }

    // A day's notifications as the model reads them for the notifications tab, on its pool.
    ostrel::NotificationDay read(const ostrel::LocalDay& day, const std::optional<QString>& app = std::nullopt,
        const QString& matching = QString())
    {
        std::optional<ostrel::NotificationDay> in;
        model->readNotifications(day, app, matching, [&](const ostrel::NotificationDay& read) { in = read; });
        settleDayReads();
        EXPECT_TRUE(in.has_value());
        return in.value_or(ostrel::NotificationDay {day, {}, std::nullopt, {}});
    }

    QList<ostrel::NotificationRecord> stored() { return read(model->today.untracked()).records; }
};

TEST_F(CapturedItemsTest, ACopyIsStoredAndAnnouncedUnlessHistoryIsOff)
{
    change([](AppSettings& s) { s.clipboardHistoryEnabled = false; });
    ASSERT_TRUE(
        waitFor(model->clipboardCaptured(ClipboardContent::text(QStringLiteral("hidden")), QStringLiteral("Editor"))));
    EXPECT_TRUE(model->clipboardItems.untracked().isEmpty());
    EXPECT_EQ(model->peek.untracked(), std::nullopt);

    change([](AppSettings& s) { s.clipboardHistoryEnabled = true; });
    ASSERT_TRUE(
        waitFor(model->clipboardCaptured(ClipboardContent::text(QStringLiteral("first")), QStringLiteral("Editor"))));
    clock.advance(1);
    ASSERT_TRUE(
        waitFor(model->clipboardCaptured(ClipboardContent::link(QStringLiteral("https://example.org")), std::nullopt)));
    EXPECT_EQ(model->peek.untracked(), Peek {Peek::Copied {ClipboardKind::link}});

    // The same text again moves its entry to the top and announces it again.
    clock.advance(1);
    ASSERT_TRUE(
        waitFor(model->clipboardCaptured(ClipboardContent::text(QStringLiteral("first")), QStringLiteral("Terminal"))));
    const QList<ostrel::ClipboardItem> items = model->clipboardItems.untracked();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.first().text, QStringLiteral("first"));
    EXPECT_EQ(items.first().sourceApp, QStringLiteral("Terminal"));
    EXPECT_EQ(model->peek.untracked(), Peek {Peek::Copied {ClipboardKind::text}});
}

TEST_F(CapturedItemsTest, ACopyLeavesAnotherKindOfPeekInPlace)
{
    ASSERT_TRUE(waitFor(
        model->screenshotDetected(writeImage(QStringLiteral("Screenshot 1.png"), "PNG"), ShelfKind::screenshot)));
    ASSERT_TRUE(model->peek.untracked() && model->peek.untracked()->is<Peek::ShelfAdded>());
    ASSERT_TRUE(waitFor(model->clipboardCaptured(ClipboardContent::text(QStringLiteral("later")), std::nullopt)));
    EXPECT_TRUE(model->peek.untracked()->is<Peek::ShelfAdded>());
    EXPECT_EQ(model->clipboardItems.untracked().size(), 1);
}

TEST_F(CapturedItemsTest, AScreenshotIsKeptOnceAndItsShelfCopyPutOnTheClipboardAsOurOwn)
{
    const QString source = writeImage(QStringLiteral("Screenshot 2.png"), "PNG");
    // The copy is made on a worker, and shows once it is done; the same file seen again meanwhile
    // is copied once.
    const QFuture<void> first = model->screenshotDetected(source, ShelfKind::screenshot);
    const QFuture<void> again = model->screenshotDetected(source, ShelfKind::screenshot);
    EXPECT_TRUE(model->shelfItems.untracked().isEmpty());
    EXPECT_EQ(model->peek.untracked(), std::nullopt);
    ASSERT_TRUE(waitFor(first) && waitFor(again));

    const QList<ostrel::ShelfItem> shelf = model->shelfItems.untracked();
    ASSERT_EQ(shelf.size(), 1);
    EXPECT_EQ(QDir(model->shelf().directory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_NE(shelf.first().filePath, source);
    EXPECT_EQ(model->peek.untracked(), Peek {Peek::ShelfAdded {shelf.first()}});
    const QStringList types = platform.pasteboard.types();
    EXPECT_TRUE(types.contains(QStringLiteral("image/png")));
    EXPECT_TRUE(types.contains(QLatin1String(platform::ownPasteboardType)));
    QFile copy(shelf.first().filePath);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform.pasteboard.data(QStringLiteral("image/png")), copy.readAll());

    // The same file again: nothing more.
    model->peek = std::nullopt;
    const qint64 changes = platform.pasteboard.changeCount();
    ASSERT_TRUE(waitFor(model->screenshotDetected(source, ShelfKind::screenshot)));
    EXPECT_EQ(model->shelfItems.untracked().size(), 1);
    EXPECT_EQ(platform.pasteboard.changeCount(), changes);
    EXPECT_EQ(model->peek.untracked(), std::nullopt);
}

TEST_F(CapturedItemsTest, AScreenshotInAnotherImageFormatReachesTheClipboardAsPNG)
{
    ASSERT_TRUE(waitFor(
        model->screenshotDetected(writeImage(QStringLiteral("Screenshot 3.jpg"), "JPEG"), ShelfKind::screenshot)));
    const std::optional<QByteArray> png = platform.pasteboard.data(QStringLiteral("image/png"));
    ASSERT_TRUE(png);
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(*png, "PNG").size(), QSize(24, 16));
}

TEST_F(CapturedItemsTest, RecordingsAndSwitchedOffSettingsStayOffTheClipboard)
{
    ASSERT_TRUE(waitFor(
        model->screenshotDetected(writeImage(QStringLiteral("Screen Recording.mov"), "PNG"), ShelfKind::recording)));
    EXPECT_EQ(model->shelfItems.untracked().size(), 1);
    EXPECT_TRUE(model->peek.untracked()->is<Peek::ShelfAdded>());

    change([](AppSettings& s) { s.copyScreenshots = false; });
    ASSERT_TRUE(waitFor(
        model->screenshotDetected(writeImage(QStringLiteral("Screenshot 4.png"), "PNG"), ShelfKind::screenshot)));
    EXPECT_EQ(model->shelfItems.untracked().size(), 2);
    EXPECT_EQ(platform.pasteboard.changeCount(), 0);

    model->peek = std::nullopt;
    change([](AppSettings& s) { s.screenshotShelfEnabled = false; });
    ASSERT_TRUE(waitFor(
        model->screenshotDetected(writeImage(QStringLiteral("Screenshot 5.png"), "PNG"), ShelfKind::screenshot)));
    EXPECT_EQ(model->shelfItems.untracked().size(), 2);
    EXPECT_EQ(model->peek.untracked(), std::nullopt);
}

TEST_F(CapturedItemsTest, AScreenshotThatCannotBeKeptIsReported)
{
    ASSERT_TRUE(waitFor(model->screenshotDetected(home.filePath(QStringLiteral("gone.png")), ShelfKind::screenshot)));
    ASSERT_TRUE(model->peek.untracked());
    const auto* message = std::get_if<Peek::Message>(&model->peek.untracked()->kind);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text.startsWith(QStringLiteral("Couldn't keep that screenshot: ")))
        << message->text.toStdString();
    EXPECT_GT(message->text.size(), QStringLiteral("Couldn't keep that screenshot: ").size());
    EXPECT_EQ(message->symbol, QStringLiteral("exclamationmark.triangle"));
    EXPECT_EQ(platform.pasteboard.changeCount(), 0);
}

TEST_F(CapturedItemsTest, BannersAreStoredOnceAndExcludedApplicationsExactlyAsWritten)
{
    const auto version = [&] { return model->notificationsVersion.untracked(); };
    const qint64 start = version();
    change([](AppSettings& s) { s.notificationExcludedApps = {QStringLiteral("Chat")}; });

    model->notificationShown(banner(QStringLiteral("Chat"), QStringLiteral("hi")));
    model->notificationShown(banner(QStringLiteral("Tavrin"), QStringLiteral("Break time")));
    EXPECT_TRUE(stored().isEmpty());

    model->notificationShown(banner(QStringLiteral("chat"), QStringLiteral("hi")));
    model->notificationShown(banner(QStringLiteral("chat"), QStringLiteral("hi")));
    EXPECT_EQ(stored().size(), 1);
    settleDayReads();
    EXPECT_EQ(model->notificationsToday.untracked(), 1);
    EXPECT_EQ(version() - start, 1);

    change([](AppSettings& s) { s.notificationHistoryEnabled = false; });
    model->notificationShown(banner(QStringLiteral("Mail"), QStringLiteral("new")));
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(CapturedItemsTest, ABannerNameOnlySelectsAmongInstalledApplications)
{
    const QString entry = home.filePath(QStringLiteral("org.gnome.Nautilus.desktop"));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    platform.workspace.installed = {{QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files"), entry}};
    // A file that a path built from the hostile name would reach.
    QFile bait(home.filePath(QStringLiteral("x")));
    ASSERT_TRUE(bait.open(QIODevice::WriteOnly));
    bait.close();

    model->notificationShown(banner(QStringLiteral("Files"), QStringLiteral("Copied")));
    model->notificationShown(banner(QStringLiteral("../../x"), QStringLiteral("boo")));
    model->notificationShown(banner(home.filePath(QStringLiteral("x")), QStringLiteral("boo")));

    QHash<QString, std::optional<QString>> paths;
    for (const ostrel::NotificationRecord& record : stored())
        paths.insert(record.appName, record.bundlePath);
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(paths.value(QStringLiteral("Files")), entry);
    EXPECT_EQ(paths.value(QStringLiteral("../../x")), std::nullopt);
    EXPECT_EQ(paths.value(home.filePath(QStringLiteral("x"))), std::nullopt);
}

TEST_F(CapturedItemsTest, NotificationListOperations)
{
    int tidied = 0;
    model->tidiedUp = [&] { ++tidied; };
    model->notificationShown(banner(QStringLiteral("Chat"), QStringLiteral("one")));
    model->notificationShown(banner(QStringLiteral("Chat"), QStringLiteral("two")));
    model->notificationShown(banner(QStringLiteral("Mail"), QStringLiteral("three")));
    const ostrel::LocalDay today = model->today.untracked();
    EXPECT_EQ(read(today).counts.first().appName, QStringLiteral("Chat"));
    const ostrel::NotificationDay mail = read(today, QStringLiteral("Mail"));
    EXPECT_EQ(mail.filter, QStringLiteral("Mail"));
    EXPECT_EQ(mail.records.size(), 1);
    EXPECT_EQ(mail.counts.size(), 2) << "the counts are the whole day's";
    EXPECT_EQ(read(today, std::nullopt, QStringLiteral("tw")).records.size(), 1);
    const ostrel::NotificationDay gone = read(today, QStringLiteral("Gone"));
    EXPECT_EQ(gone.filter, std::nullopt) << "an application without notifications that day filters nothing";
    EXPECT_EQ(gone.records.size(), 3);
    EXPECT_TRUE(read(today.adding(-1, clock.calendar())).records.isEmpty());

    qint64 version = model->notificationsVersion.untracked();
    model->deleteNotification(mail.records.first());
    EXPECT_EQ(model->notificationsVersion.untracked(), ++version);
    EXPECT_EQ(stored().size(), 2);
    settleDayReads();
    EXPECT_EQ(model->notificationsToday.untracked(), 2) << "the count follows a delete";

    // Excluding twice saves the setting once, and still deletes what is stored.
    model->excludeNotifications(QStringLiteral("Chat"));
    EXPECT_TRUE(stored().isEmpty());
    model->updateSettings([](AppSettings& s) { s.notificationExcludedApps.clear(); });
    model->notificationShown(banner(QStringLiteral("Chat"), QStringLiteral("four")));
    model->updateSettings([](AppSettings& s) { s.notificationExcludedApps = {QStringLiteral("Chat")}; });
    model->excludeNotifications(QStringLiteral("Chat"));
    EXPECT_EQ(model->settings.untracked().notificationExcludedApps, QStringList {QStringLiteral("Chat")});
    EXPECT_TRUE(stored().isEmpty());
    settleDayReads();
    EXPECT_EQ(model->notificationsToday.untracked(), 0) << "the count follows an exclude";

    model->notificationShown(banner(QStringLiteral("Mail"), QStringLiteral("five")));
    model->clearNotifications();
    EXPECT_TRUE(stored().isEmpty());
    settleDayReads();
    EXPECT_EQ(model->notificationsToday.untracked(), 0);
    EXPECT_EQ(tidied, 1);
}

TEST_F(CapturedItemsTest, SearchingTheClipboardHistory)
{
    const QString pdf = home.filePath(QStringLiteral("Quarterly Report.PDF"));
    ASSERT_TRUE(waitFor(
        model->clipboardCaptured(ClipboardContent::text(QStringLiteral("Pay the invoice")), QStringLiteral("Mail"))));
    clock.advance(1);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(ClipboardContent::files({pdf}), QStringLiteral("Files"))));
    clock.advance(1);
    const QByteArray png = filledPng(QSize(4, 4), Qt::red);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(ClipboardContent::image(png), std::nullopt)));
    ASSERT_EQ(model->clipboardItems.untracked().size(), 3);

    const struct {
        QString search;
        QList<ClipboardKind> kinds;
    } cases[] = {
        {QStringLiteral(" \t "), {ClipboardKind::image, ClipboardKind::file, ClipboardKind::text}},
        {QStringLiteral("pdf"), {ClipboardKind::file}},
        {QStringLiteral("  age"), {ClipboardKind::image}},
        {QStringLiteral("MAIL"), {ClipboardKind::text}},
        {QStringLiteral("invoice\n"), {}},
        {QStringLiteral("nothing"), {}},
    };
    for (const auto& c : cases) {
        QList<ClipboardKind> kinds;
        for (const ostrel::ClipboardItem& item : model->clipboardItemsMatching(c.search))
            kinds.append(item.kind);
        EXPECT_EQ(kinds, c.kinds) << c.search.toStdString();
    }
}

TEST_F(CapturedItemsTest, PastingAScriptOpensTheScriptsPageWithTheClipboardText)
{
    std::optional<ostrel::AppPage> shown;
    model->showApp = [&](ostrel::AppPage page) { shown = page; };

    model->pasteScript();
    ASSERT_TRUE(model->scriptRequest.untracked());
    EXPECT_EQ(model->scriptRequest.untracked()->text, std::nullopt);
    EXPECT_EQ(shown, ostrel::AppPage::scripts);

    const QUuid first = model->scriptRequest.untracked()->id;
    platform.pasteboard.copyFromElsewhere({{QStringLiteral("text/plain"), QByteArray("\n  Hello there \n")}});
    model->pasteScript();
    EXPECT_EQ(model->scriptRequest.untracked()->text, QStringLiteral("Hello there"));
    EXPECT_NE(model->scriptRequest.untracked()->id, first);

    const std::optional<ostrel::Script> saved
        = model->saveScript(ostrel::Script(QString(), QString(), QStringLiteral("Opening line"), clock.now()));
    ASSERT_TRUE(saved);
    ASSERT_EQ(model->scripts.untracked().size(), 1);
    EXPECT_EQ(model->scripts.untracked().first().body, QStringLiteral("Opening line"));
}

TEST_F(CapturedItemsTest, AVoiceNoteGoesOnTheShelfPinnedAndToMoviesUnderAFreeName)
{
    const QString target = model->newVoiceNoteURL(QStringLiteral("Pitch"));
    const QString name = QFileInfo(target).fileName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Voice – Pitch – "))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".m4a")));
    EXPECT_FALSE(name.contains(u':') || name.contains(u','));
    EXPECT_TRUE(name.contains(QStringLiteral("2024"))) << name.toStdString();

    QFile recorded(target);
    ASSERT_TRUE(recorded.open(QIODevice::WriteOnly));
    recorded.write("audio");
    recorded.close();
    // A note of that name is in the export folder already.
    const QString movies = QDir(ostrel::UserFolders::movies()).filePath(QStringLiteral("Tavrin"));
    ASSERT_TRUE(QDir().mkpath(movies));
    QFile clash(QDir(movies).filePath(name));
    ASSERT_TRUE(clash.open(QIODevice::WriteOnly));
    clash.close();

    const QFuture<std::optional<ostrel::AppModel::VoiceNote>> adding = model->addVoiceNote(target, 12);
    ASSERT_TRUE(waitFor(adding));
    const std::optional<ostrel::AppModel::VoiceNote> note = adding.result();
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->item.pinned);
    EXPECT_EQ(note->exported, QDir(movies).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(" 2.m4a")));
    EXPECT_EQ(model->shelfItems.untracked(), QList {note->item});
    EXPECT_EQ(model->peek.untracked(), Peek {Peek::ShelfAdded {note->item}});

    // A file outside the shelf is refused.
    const QFuture<std::optional<ostrel::AppModel::VoiceNote>> refused
        = model->addVoiceNote(writeImage(QStringLiteral("elsewhere.png"), "PNG"), 1);
    ASSERT_TRUE(waitFor(refused));
    EXPECT_EQ(refused.result(), std::nullopt);
}

TEST_F(CapturedItemsTest, AirDropAndTheClipboardShortcutOnLinux)
{
    model->airDrop({QUrl::fromLocalFile(home.filePath(QStringLiteral("a.txt")))});
    const Peek expected {Peek::Message {
        QStringLiteral("AirDrop isn't available on Linux."), QStringLiteral("exclamationmark.triangle")}};
    EXPECT_EQ(model->peek.untracked(), expected);

    const struct {
        ostrel::ClipboardShortcut shortcut;
        bool heard;
        bool needs;
    } cases[] = {
        {ostrel::ClipboardShortcut::doubleCommandV, true, false},
        {ostrel::ClipboardShortcut::doubleCommandV, false, true},
        {ostrel::ClipboardShortcut::commandShiftV, false, false},
        {ostrel::ClipboardShortcut::off, false, false},
    };
    for (const auto& c : cases) {
        change([&](AppSettings& s) { s.clipboardShortcut = c.shortcut; });
        // What the double press needs is to hear keys (XInput), not to type them (XTest).
        platform.keyEvents.available = c.heard;
        platform.syntheticKeys.available = !c.heard;
        EXPECT_EQ(model->clipboardShortcutNeedsPermission(), c.needs);
    }
}

} // namespace
