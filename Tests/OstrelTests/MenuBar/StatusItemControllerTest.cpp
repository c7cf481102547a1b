// The tray item follows the day and offers the countdowns and exports; checked on the real model.
#include "Ostrel/DesignSystem/TrayGlyph.h"
#include "Ostrel/Features/MenuBar/StatusItemController.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelTests/ModelFixture.h"
#include "Support/EventLoop.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace ostrel {

void PrintTo(const StatusItemController::Appearance& shown, std::ostream* os)
{
    *os << shown.symbol.toStdString() << " \"" << shown.title.toStdString() << "\" "
        << shown.accessibilityLabel.toStdString();
}

} // namespace ostrel

namespace {

using ostrel::StatusItemController;
using namespace modeltest;

class StatusItemTest : public ModelTest {
protected:
    StatusItemTest()
    {
        // Nobody at the computer yet, and no break advice in the way of what is checked.
        platform.idleTime.seconds = 3600;
        build().updateSettings([](ostrel::AppSettings& s) { s.breakRemindersEnabled = false; });
        model->start();
        controller = std::make_unique<StatusItemController>(*model, [this] { ++clicks; });
    }

    // The menu as the tray opens it: titles in order, submenus as "title > item, item".
    QStringList openMenu() const
    {
        QMenu* menu = controller->item()->contextMenu();
        emit menu->aboutToShow();
        QStringList titles;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                titles << QStringLiteral("—");
            } else if (QMenu* sub = action->menu()) {
                QStringList items;
                for (QAction* item : sub->actions())
                    items << item->text();
                titles << action->text() + QStringLiteral(" > ") + items.join(QStringLiteral(", "));
            } else {
                titles << action->text();
            }
        }
        return titles;
    }

    void choose(const QString& title) const
    {
        QMenu* menu = controller->item()->contextMenu();
        emit menu->aboutToShow();
        QList<QAction*> actions = menu->actions();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                actions += action->menu()->actions();
        }
        for (QAction* action : actions) {
            if (action->text() == title) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << title.toStdString();
    }

    ostrel::StatusItemController::Appearance shown() const
    {
        return StatusItemController::appearance(*model, clock.now());
    }

    std::unique_ptr<StatusItemController> controller;
    int clicks = 0;
};

TEST_F(StatusItemTest, ShowsTheStateOfTheDayInOrderOfImportance)
{
    EXPECT_EQ(
        shown(), (StatusItemController::Appearance {QStringLiteral("moon.zzz"), QString(), QStringLiteral("Tavrin")}));

    work(5410);
    ASSERT_TRUE(model->tracker.untracked().current());
    const double active = model->tracker.untracked().current()->activeSeconds;
    ASSERT_EQ(ostrel::compactDuration(active), QStringLiteral("1h 30m"));
    const QString label = QStringLiteral("Tavrin, working 1h 30m since your last break");
    EXPECT_EQ(shown(),
        (StatusItemController::Appearance {QStringLiteral("circle.grid.3x3.fill"), QStringLiteral("1h 30m"), label}));
    EXPECT_EQ(shown().toolTip(), label);

    model->updateSettings([](ostrel::AppSettings& s) { s.menuBarShowsWorkTime = false; });
    EXPECT_EQ(shown().title, QString());

    model->startTimer(25);
    clock.advance(30);
    EXPECT_EQ(shown(), (StatusItemController::Appearance {QStringLiteral("timer"), QStringLiteral("25m"), label}));
    EXPECT_EQ(shown().toolTip(), label + QStringLiteral(" — 25m"));

    model->nudgePending = true;
    EXPECT_EQ(shown(),
        (StatusItemController::Appearance {QStringLiteral("cup.and.saucer.fill"), QStringLiteral("Break"), label}));
}

TEST_F(StatusItemTest, TheItemFollowsTheModelByItself)
{
    ASSERT_NE(controller->item(), nullptr);
    EXPECT_EQ(controller->item()->toolTip(), QStringLiteral("Tavrin"));
    work(60);
    EXPECT_TRUE(
        waitUntil([&] { return controller->item()->toolTip().startsWith(QStringLiteral("Tavrin, working ")); }));

    model->updateSettings([](ostrel::AppSettings& s) { s.menuBarItemEnabled = false; });
    ASSERT_TRUE(waitUntil([&] { return controller->item() == nullptr; }));
    model->updateSettings([](ostrel::AppSettings& s) { s.menuBarItemEnabled = true; });
    ASSERT_TRUE(waitUntil([&] { return controller->item() != nullptr; }));
    emit controller->item()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(clicks, 1);
}

// A tray has no room for a title beside its icon: the work time is drawn as the icon instead,
// and only while the user asks for it.
TEST_F(StatusItemTest, TheWorkTimeIsDrawnAsTheIconWhileAskedFor)
{
    const auto pixels = [](const QIcon& icon) { return icon.pixmap(22, 22).toImage(); };
    const QImage working = pixels(ostrel::TrayGlyph::icon(QStringLiteral("circle.grid.3x3.fill")));
    work(600);
    const QString time = ostrel::compactDuration(model->tracker.untracked().current()->activeSeconds);
    ASSERT_TRUE(waitUntil([&] { return pixels(controller->item()->icon()) == pixels(ostrel::TrayGlyph::text(time)); }));
    EXPECT_NE(pixels(controller->item()->icon()), working);

    model->updateSettings([](ostrel::AppSettings& s) { s.menuBarShowsWorkTime = false; });
    EXPECT_TRUE(waitUntil([&] { return pixels(controller->item()->icon()) == working; }));
}

TEST_F(StatusItemTest, TheMenuOffersCountdownsExportsTheWindowAndQuit)
{
    EXPECT_EQ(openMenu(),
        (QStringList {QStringLiteral("Open Tavrin"),
            QStringLiteral("Start timer > 5 minutes, 10 minutes, 15 minutes, 25 minutes, 45 minutes, 60 minutes"),
            QStringLiteral("Export to Excel > Today, Yesterday, Last 7 days, Custom range…"),
            QStringLiteral("Open Tavrin"), QStringLiteral("Settings…"), QStringLiteral("—"),
            QStringLiteral("Quit Tavrin")}));

    choose(QStringLiteral("25 minutes"));
    ASSERT_TRUE(model->timer.untracked());
    const QDateTime end = model->timer.untracked()->endsAt;
    EXPECT_EQ(end, clock.now().addSecs(25 * 60));
    EXPECT_EQ(openMenu().at(1), QStringLiteral("Timer > Stop timer, Add 5 minutes"));

    choose(QStringLiteral("Add 5 minutes"));
    EXPECT_EQ(model->timer.untracked()->endsAt, end.addSecs(5 * 60));
    choose(QStringLiteral("Stop timer"));
    EXPECT_FALSE(model->timer.untracked());

    std::optional<ostrel::AppPage> shownPage;
    model->showApp = [&](ostrel::AppPage page) { shownPage = page; };
    choose(QStringLiteral("Settings…"));
    EXPECT_EQ(shownPage, ostrel::AppPage::general);
    // The second "Open Tavrin" opens the main window, the first toggles the notch.
    QMenu* menu = controller->item()->contextMenu();
    emit menu->aboutToShow();
    menu->actions().at(3)->trigger();
    EXPECT_EQ(shownPage, ostrel::AppPage::overview);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(clicks, 1);
}

TEST_F(StatusItemTest, ACustomRangeOpensTheExportViewWithoutResettingAWorkingExport)
{
    model->exportState = ostrel::ExportState {ostrel::ExportState::Failed {QStringLiteral("disk full")}};
    choose(QStringLiteral("Custom range…"));
    EXPECT_EQ(model->exportState.untracked(), ostrel::ExportState {ostrel::ExportState::Idle {}});
    EXPECT_TRUE(model->showExport.untracked());
    EXPECT_EQ(clicks, 1);

    model->exportState = ostrel::ExportState {ostrel::ExportState::Working {}};
    choose(QStringLiteral("Custom range…"));
    EXPECT_EQ(model->exportState.untracked(), ostrel::ExportState {ostrel::ExportState::Working {}});
    EXPECT_EQ(clicks, 2);
}

} // namespace
