// The notifications tab, its rows and notices on the real model, fed through the banner watcher
// and driven through real input events.
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/Features/Notifications/NotificationBannerWatcher.h"
#include "Ostrel/Features/Notifications/NotificationNotice.h"
#include "Ostrel/Features/Notifications/NotificationRow.h"
#include "Ostrel/Features/Notifications/NotificationsTab.h"
#include "OstrelCore/Notifications/NotificationParsing.h"
#include "OstrelTests/ModelFixture.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include "Support/EventLoop.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>

namespace {

using namespace modeltest;
using ostrel::AppCount;
using ostrel::AppSettings;
using ostrel::NotificationBannerWatcher;
using ostrel::NotificationNotice;
using ostrel::NotificationRecord;
using ostrel::NotificationRow;
using ostrel::NotificationsTab;
using platform::CapturedNotification;
using viewkit::Element;

class NotificationsTabTest : public ModelTest {
protected:
    NotificationsTabTest()
    {
        build().start();
        watcher = std::make_unique<NotificationBannerWatcher>(
            platform.notificationCapture, [this](const NotificationBannerWatcher::Shown& shown) {
                model->notificationShown(shown.banner, shown.bundlePath, shown.replaces);
            });
        watcher->onDownChanged = [this](bool down) { model->notificationCaptureDown = down; };
        watcher->start();
    }

    // A notification sent a minute after the previous one.
    void notify(const QString& app, const QString& summary, const QString& body = {})
    {
        clock.advance(60);
        platform.notificationCapture.send(CapturedNotification {{}, false, app, std::nullopt, summary, body});
    }

    void show()
    {
        view = std::make_unique<viewkit::HostingView>([this] { return viewkit::View(NotificationsTab {*model}); });
        view->resize(780, 420);
        view->show();
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
    }

    // What the tab lists is read on the model's pool: a change starts a read as the tab is laid out,
    // and shows once the read is in.
    const Element* find(const QString& name)
    {
        driver->root();
        settleDayReads();
        driver->wait(0);
        return driver->find(name);
    }
    const Element& searchField() { return *driver->root().findKind(QStringLiteral("TextField")); }
    void tap(const QString& name)
    {
        const Element* element = find(name);
        ASSERT_NE(element, nullptr) << name.toStdString();
        driver->tap(*element);
    }

    // Opens the menu labelled `menu` and chooses `item` in it.
    void choose(const QString& menu, const QString& item)
    {
        tap(menu);
        QMenu* popup = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (popup = view->findChild<QMenu*>()) && popup->isVisible(); }))
            << menu.toStdString();
        QAction* chosen = nullptr;
        for (QAction* action : popup->actions()) {
            if (action->text() == item)
                chosen = action;
        }
        ASSERT_NE(chosen, nullptr) << item.toStdString();
        chosen->trigger();
        delete popup;
        driver->wait(0);
    }

    // The tab's question about clearing, answered with the button of `role`.
    void answerClearing(QMessageBox::ButtonRole role)
    {
        QMessageBox* box = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (box = view->findChild<QMessageBox*>()) != nullptr; }));
        EXPECT_EQ(box->text(), "Clear all notification history?");
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                break;
            }
        }
        driver->wait(0);
    }

    // Today's notifications as stored, newest first.
    QList<NotificationRecord> stored(const std::optional<QString>& app = std::nullopt, const QString& matching = {})
    {
        const ostrel::Calendar calendar = clock.calendar();
        return model->notificationStore().notifications(
            day().startDate(calendar), day().endDate(calendar), app, matching);
    }

    // Rows listed now, by their titles, top to bottom.
    QStringList titles()
    {
        QStringList shown;
        for (const NotificationRecord& record : stored())
            if (record.title && find(*record.title))
                shown.append(*record.title);
        return shown;
    }

    std::unique_ptr<NotificationBannerWatcher> watcher;
    std::unique_ptr<viewkit::HostingView> view;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

TEST_F(NotificationsTabTest, ADayWithoutNotificationsExplainsTheTab)
{
    show();
    EXPECT_NE(find("None yet today"), nullptr);
    EXPECT_NE(find("Notifications that pop up on your screen are kept here, so you can find them later."), nullptr);
    EXPECT_EQ(find("All"), nullptr);
    EXPECT_EQ(find("Keeping notifications is paused."), nullptr);
    tap("Yesterday");
    EXPECT_NE(find("None yesterday"), nullptr);
}

TEST_F(NotificationsTabTest, TheSubtitleCountsTheDay)
{
    const struct {
        QList<AppCount> counts;
        bool yesterday;
        const char* text;
    } cases[] = {
        {{}, false, "None yet today"},
        {{}, true, "None yesterday"},
        {{{"Bank", std::nullopt, 1}}, false, "1 from 1 app"},
        {{{"Bank", std::nullopt, 7}, {"Chat", std::nullopt, 5}}, true, "12 from 2 apps"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationsTab::subtitle(c.counts, c.yesterday), c.text);
    EXPECT_EQ(NotificationsTab::chipLabel("A very long application name"), "A very long appl");
    EXPECT_EQ(NotificationsTab::chipLabel("Short"), "Short");
}

TEST_F(NotificationsTabTest, OneRowPerNotificationUnderItsSectionWithItsCode)
{
    notify("Bank", "Login", "Your code is 482913");
    notify("Bank", "Login", "Your code is 482913");
    show();
    EXPECT_NE(find("2 from 1 app"), nullptr);
    EXPECT_EQ(find("All"), nullptr) << "one application needs no chips";
    EXPECT_NE(find("Last hour"), nullptr);
    EXPECT_EQ(stored().size(), 2) << "two identical notifications are two rows";

    const Element* chip = find("Copy code 482913");
    ASSERT_NE(chip, nullptr);
    driver->tap(*chip);
    EXPECT_EQ(platform.pasteboard.text(), "482913");
    EXPECT_FALSE(platform.pasteboard.types().contains("app.ostrel.own")) << "a copy like any other";
    EXPECT_NE(find("Copied"), nullptr);
    EXPECT_TRUE(waitUntil([&] {
        driver->wait(50);
        return find("Copied") == nullptr;
    }));

    // Later notifications arrive in the open tab.
    notify("Chat", "Ann", "see you at 5");
    driver->wait(0);
    EXPECT_NE(find("3 from 2 apps"), nullptr);
    EXPECT_NE(find("see you at 5"), nullptr);
}

TEST_F(NotificationsTabTest, ChipsFilterAndTheDaySwitchClearsTheFilterButKeepsTheQuery)
{
    notify("Bank", "Transfer sent");
    notify("Bank", "Card used");
    notify("Chat", "Ann says hi");
    notify("A very long application name", "Long one");
    show();
    EXPECT_NE(find("4 from 3 apps"), nullptr);
    for (const char* chip : {"All", "Bank", "Chat", "A very long appl"})
        EXPECT_NE(find(chip), nullptr) << chip;

    tap("Chat");
    EXPECT_EQ(titles(), QStringList {"Ann says hi"});
    EXPECT_NE(find("4 from 3 apps"), nullptr) << "counts are the whole day's";
    tap("All");
    EXPECT_EQ(titles().size(), 4);

    tap("Bank");
    driver->type(searchField(), "card");
    EXPECT_EQ(titles(), QStringList {"Card used"});
    tap("Yesterday");
    EXPECT_NE(find("No notification mentions “card”"), nullptr);
    tap("Today");
    EXPECT_EQ(titles(), QStringList {"Card used"}) << "the query stays, the filter is gone";
    EXPECT_EQ(stored(std::nullopt, "card").size(), 1);
}

TEST_F(NotificationsTabTest, SearchMatchesLiterallyAndLeavesTheChipsAlone)
{
    notify("Bank", "Rate up 5%", "now 2%");
    notify("Shop", "order_42 shipped");
    notify("Chat", "plain words");
    show();
    const struct {
        const char* query;
        QStringList rows;
    } cases[] = {
        {"%", {"Rate up 5%"}},
        {"_", {"order_42 shipped"}},
        {"ORDER", {"order_42 shipped"}},
        {"   ", {"plain words", "order_42 shipped", "Rate up 5%"}},
    };
    for (const auto& c : cases) {
        driver->type(searchField(), c.query);
        EXPECT_EQ(titles(), c.rows) << c.query;
        EXPECT_NE(find("3 from 3 apps"), nullptr);
        driver->pressKey(Qt::Key_Escape);
        EXPECT_EQ(titles().size(), 3) << "Escape empties the search";
    }

    driver->type(searchField(), "zzz");
    EXPECT_NE(find("No notification mentions “zzz”"), nullptr);
    EXPECT_NE(find("Chat"), nullptr) << "chips stay";
    tap("Clear search");
    EXPECT_EQ(titles().size(), 3);
}

TEST_F(NotificationsTabTest, DeletingAndExcludingLowerTheCountsAndAVanishedFilterLetsGo)
{
    notify("Bank", "Transfer sent");
    notify("Bank", "Card used");
    notify("Chat", "Ann says hi");
    notify("Mail", "Invoice");
    show();

    driver->hover(*find("Card used"));
    choose("More", "Delete this notification");
    EXPECT_NE(find("3 from 3 apps"), nullptr);
    EXPECT_EQ(find("Card used"), nullptr);

    tap("Chat");
    driver->hover(*find("Ann says hi"));
    choose("More", "Don't keep notifications from Chat");
    EXPECT_TRUE(model->settings.untracked().notificationExcludedApps.contains("Chat"));
    EXPECT_NE(find("2 from 2 apps"), nullptr);
    EXPECT_EQ(titles(), (QStringList {"Invoice", "Transfer sent"})) << "the filter of a gone application is dropped";

    notify("Chat", "Still there?");
    driver->wait(0);
    EXPECT_EQ(find("Still there?"), nullptr) << "excluded";
}

TEST_F(NotificationsTabTest, ClearingAllHistoryAsksFirst)
{
    clock.set(at(9, 0, 0, -1));
    notify("Bank", "Yesterday's");
    clock.set(at(9, 0));
    notify("Bank", "Today's");
    show();

    choose("Notification options", "Clear all history");
    answerClearing(QMessageBox::RejectRole);
    EXPECT_NE(find("Today's"), nullptr);

    choose("Notification options", "Clear all history");
    answerClearing(QMessageBox::DestructiveRole);
    EXPECT_NE(find("None yet today"), nullptr);
    tap("Yesterday");
    EXPECT_NE(find("None yesterday"), nullptr);
}

TEST_F(NotificationsTabTest, TheMenuSwitchesCaptureAndIconLookups)
{
    show();
    choose("Notification options", "Pause keeping notifications");
    EXPECT_FALSE(model->settings.untracked().notificationHistoryEnabled);
    EXPECT_NE(find("Keeping notifications is paused."), nullptr);
    notify("Bank", "While paused");
    EXPECT_EQ(find("While paused"), nullptr);
    tap("Resume");
    EXPECT_TRUE(model->settings.untracked().notificationHistoryEnabled);
    EXPECT_EQ(find("Keeping notifications is paused."), nullptr);

    choose("Notification options", "Show missing app icons (App Store)");
    EXPECT_TRUE(model->settings.untracked().notificationIconLookups);
    EXPECT_FALSE(model->settings.untracked().notificationIconPromptSeen);
    choose("Notification options", "Stop looking up app icons on the App Store");
    EXPECT_FALSE(model->settings.untracked().notificationIconLookups);
}

TEST_F(NotificationsTabTest, TheNoticeThatApplies)
{
    const AppSettings standard;
    AppSettings paused;
    paused.notificationHistoryEnabled = false;
    AppSettings answered;
    answered.notificationIconPromptSeen = true;
    AppSettings lookingUp;
    lookingUp.notificationIconLookups = true;
    const QList<AppCount> installedOnly {{"Files", "/usr/share/applications/org.gnome.Nautilus.desktop", 2}};
    const QList<AppCount> unknown {
        {"Files", "/usr/share/applications/org.gnome.Nautilus.desktop", 2}, {"PhoneApp", std::nullopt, 1}};
    const QList<AppCount> known {{"Firefox", std::nullopt, 1}};
    const auto hasIcon = [](const QString& name) { return name == "Firefox"; };
    using Kind = NotificationNotice::Kind;
    const struct {
        const char* name;
        bool capturing;
        AppSettings settings;
        QList<AppCount> counts;
        std::optional<Kind> notice;
    } cases[] = {
        {"no capture wins over pause", false, paused, unknown, Kind::noCapture},
        {"paused on a busy day", true, paused, unknown, Kind::paused},
        {"an application this computer lacks", true, standard, unknown, Kind::iconOffer},
        {"every application installed", true, standard, installedOnly, std::nullopt},
        {"an icon found by name", true, standard, known, std::nullopt},
        {"an empty day", true, standard, {}, std::nullopt},
        {"the offer was answered", true, answered, unknown, std::nullopt},
        {"lookups already on", true, lookingUp, unknown, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationNotice::pick(c.capturing, c.settings, c.counts, hasIcon), c.notice) << c.name;
}

TEST_F(NotificationsTabTest, TheNoticesAskOnceAndRetryTheCapture)
{
    notify("PhoneApp", "Hello from the phone");
    show();
    EXPECT_NE(find("Show icons for apps not installed here? Looks up names on the App Store."), nullptr);
    tap("No thanks");
    EXPECT_TRUE(model->settings.untracked().notificationIconPromptSeen);
    EXPECT_FALSE(model->settings.untracked().notificationIconLookups);
    EXPECT_EQ(find("No thanks"), nullptr);

    platform.notificationCapture.stop();
    platform.notificationCapture.setAvailable(false);
    tap("Yesterday");
    const QString refused = "To keep notifications, Tavrin listens as apps send them. This session's bus refused that.";
    EXPECT_NE(find(refused), nullptr);
    // Trying waits for the bus's answer, and says so meanwhile.
    platform.notificationCapture.holdStarts(true);
    tap("Try again");
    driver->wait(0);
    EXPECT_EQ(find("Try again"), nullptr);
    EXPECT_NE(find("Trying\u2026"), nullptr);
    platform.notificationCapture.answer();
    driver->wait(0);
    EXPECT_NE(find("Try again"), nullptr);
    EXPECT_NE(find(refused), nullptr);
    platform.notificationCapture.holdStarts(false);
    platform.notificationCapture.setAvailable(true);
    tap("Try again");
    driver->wait(0);
    EXPECT_EQ(find(refused), nullptr);
    notify("Bank", "Heard again");
    EXPECT_EQ(stored(std::nullopt, "Heard again").size(), 1);
}

TEST_F(NotificationsTabTest, RowsCopyTheirTextsAndOpenOnlyInstalledApplications)
{
    NotificationRecord record;
    const struct {
        std::optional<QString> title, subtitle, body;
        const char* text;
    } cases[] = {
        {std::nullopt, std::nullopt, "only body", "only body"},
        {"Title", std::nullopt, "Body", "Title\nBody"},
        {"Title", "Sub", "Body", "Title\nSub\nBody"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        record.title = c.title;
        record.subtitle = c.subtitle;
        record.body = c.body;
        EXPECT_EQ(NotificationRow::copyText(record), c.text);
    }

    const QString entry = home.filePath("org.gnome.Nautilus.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    platform.workspace.installed = {{"org.gnome.Nautilus", "Files", entry}};
    notify("Files", "Copied 3 files", "to Documents");
    notify("Unknown", "No entry");
    show();

    driver->hover(*find("Copied 3 files"));
    tap("Copy text");
    EXPECT_EQ(platform.pasteboard.text(), "Copied 3 files\nto Documents");
    tap("Copied 3 files");
    EXPECT_EQ(platform.workspace.opened, QList<QUrl> {QUrl::fromLocalFile(entry)});
    tap("No entry");
    EXPECT_EQ(platform.workspace.opened.size(), 1);

    // A stored path that is no installed entry (the entry went away) starts nothing.
    const NotificationRecord files = stored("Files").first();
    platform.workspace.installed.clear();
    EXPECT_FALSE(NotificationRow::open(*model, files));
    EXPECT_EQ(platform.workspace.opened.size(), 1);
}

TEST_F(NotificationsTabTest, EachNotificationBecomesOneBannerNamedBySenderOrItsApplication)
{
    const platform::InstalledApplication maps {
        "org.gnome.Maps", "Maps", "/usr/share/applications/org.gnome.Maps.desktop"};
    const struct {
        CapturedNotification notification;
        const char* appName;
        std::optional<QString> title, body;
    } cases[] = {
        {{{}, false, "Bank", std::nullopt, "Login", "Your code is 482913"}, "Bank", "Login", "Your code is 482913"},
        {{{}, false, "Mail, Work", std::nullopt, "Ann", {}}, "Mail, Work", "Ann", std::nullopt},
        {{{}, false, {}, std::nullopt, "Nameless", "body"}, "Notification", "Nameless", "body"},
        {{{}, false, "Chat", std::nullopt, {}, "just a body"}, "Chat", std::nullopt, "just a body"},
        // The installed application the sender named gives its own name.
        {{{}, false, "gnome-maps", maps, "Route ready", {}}, "Maps", "Route ready", std::nullopt},
        {{{}, false, {}, maps, "Route ready", {}}, "Maps", "Route ready", std::nullopt},
    };
    for (const auto& c : cases) {
        const ostrel::CapturedBanner banner = NotificationBannerWatcher::banner(c.notification);
        EXPECT_EQ(ostrel::NotificationParsing::appName(banner), c.appName);
        EXPECT_EQ(banner.title, c.title);
        EXPECT_EQ(banner.body, c.body);
        EXPECT_EQ(banner.subtitle, std::nullopt);
    }
    const CapturedNotification same {{}, false, "Bank", std::nullopt, "Login", "Your code is 482913"};
    EXPECT_NE(NotificationBannerWatcher::banner(same).identifier, NotificationBannerWatcher::banner(same).identifier);
}

TEST_F(NotificationsTabTest, ANotificationItsSenderReplacesUpdatesItsRow)
{
    const platform::InstalledApplication files {"org.gnome.Nautilus", "Files", home.filePath("files.desktop")};
    QFile(files.path).open(QIODevice::WriteOnly);
    platform.workspace.installed = {files};
    const auto send = [&](const QString& key, bool replaces, const QString& title, const QString& body) {
        clock.advance(60);
        platform.notificationCapture.send(CapturedNotification {key, replaces, "nautilus", files, title, body});
    };
    send("notify:7", false, "Copying", "10%");
    send("notify:7", true, "Copying", "90%");
    send("notify:7", true, "Copied", "3 files to Documents");
    QList<NotificationRecord> rows = stored();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().title, "Copied");
    EXPECT_EQ(rows.first().body, "3 files to Documents");
    EXPECT_EQ(rows.first().appName, "Files");
    EXPECT_EQ(rows.first().bundlePath, files.path);
    EXPECT_EQ(rows.first().receivedAt.toSecsSinceEpoch(), clock.now().toSecsSinceEpoch());
    settleDayReads();
    EXPECT_EQ(model->notificationsToday.untracked(), 1);
    show();
    tap("Copied");
    EXPECT_EQ(platform.workspace.opened, QList<QUrl> {QUrl::fromLocalFile(files.path)});

    // A server that restarted gives out its ids again: without the sender's word it is a new one.
    send("notify:7", false, "Emptied", "Trash");
    EXPECT_EQ(stored().size(), 2);
    // A replacement of a row the user deleted is kept again.
    model->deleteNotification(stored(std::nullopt, "Emptied").first());
    send("notify:7", true, "Emptied", "Trash, 2 items");
    rows = stored();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first().body, "Trash, 2 items");
    settleDayReads();
    EXPECT_EQ(model->notificationsToday.untracked(), 2);
    // A replacement of nothing heard before is a notification of its own.
    send("gtk:org.gnome.Nautilus\nundo", true, "Undo", "Move to Trash");
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(NotificationsTabTest, CaptureThatGoesDownIsTriedAgainAndTheNoticeShowsOnlyWhileDown)
{
    notify("Bank", "Before the drop");
    show();
    const QString down = "To keep notifications, Tavrin listens as apps send them. This session's bus refused that.";
    EXPECT_EQ(find(down), nullptr);

    // The connection drops, and the bus refuses for a while.
    const int starts = platform.notificationCapture.starts();
    platform.notificationCapture.setAvailable(false);
    platform.notificationCapture.stop();
    driver->wait(0);
    EXPECT_NE(find(down), nullptr);
    ASSERT_TRUE(waitUntil([&] { return platform.notificationCapture.starts() == starts + 2; }));
    EXPECT_NE(find(down), nullptr);
    // Each wait is longer than the one before: no retry while the third wait runs its course.
    runFor(NotificationBannerWatcher::firstRetryMs * 2);
    EXPECT_EQ(platform.notificationCapture.starts(), starts + 2);

    platform.notificationCapture.setAvailable(true);
    ASSERT_TRUE(waitUntil([&] { return platform.notificationCapture.isRunning(); }, 10000));
    driver->wait(0);
    EXPECT_EQ(find(down), nullptr);
    notify("Bank", "After the drop");
    EXPECT_EQ(stored(std::nullopt, "After the drop").size(), 1);
}

// The tab as the open notch shows it (780 wide), in both themes, under build/gallery: an empty
// day, a busy day with chips, paused, and without capture.
TEST_F(NotificationsTabTest, Gallery)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    const auto save = [&](const QString& name) {
        // Shown, so that the tab reads its day, which then shows.
        viewkit::HostingView tab([this] {
            return viewkit::View(NotificationsTab {*model})
                .padding(10)
                .background(viewkit::ColorView(ostrel::Palette::notchInverse));
        });
        tab.resize(800, 380);
        tab.show();
        tab.layoutNow();
        settleDayReads();
        for (const auto scheme : {viewkit::ColorScheme::light, viewkit::ColorScheme::dark}) {
            const QString theme
                = scheme == viewkit::ColorScheme::light ? QStringLiteral("light") : QStringLiteral("dark");
            const QImage shot = tab.host().render(viewkit::RenderOptions {QSizeF(800, 380), 2, scheme});
            ASSERT_FALSE(shot.isNull());
            EXPECT_TRUE(shot.save(
                folder + QStringLiteral("/capture-notifications-") + name + u'-' + theme + QStringLiteral(".png")));
        }
    };
    save("empty");

    clock.set(at(8, 12));
    notify("Calendar", "Standup in 10 minutes", "Room 4 · Daily sync with the platform team");
    clock.set(at(13, 40));
    notify("Mail", "Invoice March", "Your invoice for March is attached. Payment is due within 14 days.");
    notify("Slack", "Ann Lee",
        "Can you look at the rollout plan before 5? I left comments on the second and third sections.");
    clock.set(at(17, 20));
    notify("Bank", "Login", "Your verification code is 482913. It expires in 10 minutes.");
    notify("Slack", "#design", "New mockups are up");
    model->updateSettings([](AppSettings& s) { s.notificationIconPromptSeen = true; });
    save("busy");

    model->updateSettings([](AppSettings& s) { s.notificationHistoryEnabled = false; });
    save("paused");

    model->updateSettings([](AppSettings& s) {
        s.notificationHistoryEnabled = true;
        s.notificationIconPromptSeen = false;
    });
    save("icon-offer");

    platform.notificationCapture.stop();
    save("no-capture");
}

} // namespace
