// The Advanced settings page: the voice-note folder, the exports, erasing behind its confirmation
// and the checklist again.
#include "SettingsPageTest.h"

#include "Ostrel/Features/Settings/AdvancedPage.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Speech/VoiceNoteExport.h"
#include "OstrelCore/Support/UserFolders.h"

#include <QAbstractButton>
#include <QMenu>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

using namespace ostrel;
using namespace viewkit;
using namespace mainwindowtest;
using namespace Qt::StringLiterals;

namespace {

class AdvancedPageTest : public settingstest::SettingsPageTest {
protected:
    AdvancedPageTest() { build(); }

    std::unique_ptr<Shown> showPage() { return show(AppPage::advanced, u"Getting started checklist"_s); }
    // The erase confirmation once it is on screen.
    static QMessageBox* confirmation(Shown& shown)
    {
        QMessageBox* box = nullptr;
        waitUntil([&] { return (box = shown.view.findChild<QMessageBox*>()) != nullptr; });
        return box;
    }
    static void press(QMessageBox* box, QMessageBox::ButtonRole role)
    {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role)
                return button->click();
        }
        ADD_FAILURE() << "no button of that role";
    }
};

TEST_F(AdvancedPageTest, OnlyTheConfirmedEraseRemovesDataKeysAndSettings)
{
    model->updateSettings([](AppSettings& s) { s.openOnHover = false; });
    model->settingsStore().set(u"sk-kept"_s, AssistantBrain::keyName(AIProvider::openAI));
    model->settingsStore().set(u"2024-03-04"_s, u"last_recap_day"_s);
    const auto shown = showPage();

    tap(*shown, u"Erase\u2026"_s);
    QMessageBox* box = confirmation(*shown);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), u"Erase all Tavrin data?"_s);
    EXPECT_EQ(box->informativeText(), QString::fromUtf8(AdvancedPage::eraseMessage));
    for (const char* erased :
        {"activity history", "the shelf", "clipboard history", "notifications", "scripts", "API keys", "settings"})
        EXPECT_TRUE(box->informativeText().contains(QString::fromUtf8(erased))) << erased;
    // Return answers the default button, which erases nothing.
    ASSERT_TRUE(box->defaultButton());
    EXPECT_EQ(box->defaultButton()->text(), u"Cancel"_s);
    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &returnKey);
    EXPECT_TRUE(waitUntil([&] { return shown->view.findChild<QMessageBox*>() == nullptr; }));
    EXPECT_FALSE(model->settings.untracked().openOnHover);
    EXPECT_EQ(model->settingsStore().string(u"last_recap_day"_s), u"2024-03-04"_s);
    EXPECT_FALSE(secrets.secrets().isEmpty());

    tap(*shown, u"Erase\u2026"_s);
    box = confirmation(*shown);
    ASSERT_TRUE(box);
    press(box, QMessageBox::DestructiveRole);
    EXPECT_TRUE(waitUntil([&] { return shown->view.findChild<QMessageBox*>() == nullptr; }));
    EXPECT_TRUE(model->settings.untracked().openOnHover);
    EXPECT_EQ(model->settingsStore().string(u"last_recap_day"_s), std::nullopt);
    EXPECT_TRUE(secrets.secrets().isEmpty());
}

TEST_F(AdvancedPageTest, ShowMakesTheVoiceNoteFolderAndOpensIt)
{
    const QString folder = VoiceNoteExport::defaultFolder(UserFolders::home());
    ASSERT_FALSE(QFileInfo::exists(folder));
    const auto shown = showPage();
    tap(*shown, u"Show"_s);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_FALSE(platform.workspace.opened.isEmpty());
    EXPECT_EQ(platform.workspace.opened.last(), QUrl::fromLocalFile(folder));

    tap(*shown, u"Save voice notes to Videos"_s);
    EXPECT_FALSE(model->settings.untracked().saveVoiceNotesToMovies);
    tap(*shown, u"Sync clap"_s);
    EXPECT_FALSE(model->settings.untracked().recordingSyncClap);
}

TEST_F(AdvancedPageTest, ShowAgainBringsTheChecklistBack)
{
    const auto shown = showPage();
    const AppSettings untouched = model->settings.untracked();
    tap(*shown, u"Show again"_s);
    EXPECT_EQ(model->settings.untracked(), untouched) << "an untouched checklist stays as it is";

    model->updateSettings([](AppSettings& s) {
        s.tourCompleted = {TourStep::screenshot, TourStep::copy};
        s.tourDismissed = true;
    });
    EXPECT_FALSE(model->tourVisible());
    tap(*shown, u"Show again"_s);
    EXPECT_TRUE(model->settings.untracked().tourCompleted.isEmpty());
    EXPECT_FALSE(model->settings.untracked().tourDismissed);
    EXPECT_EQ(model->settingsStore().loadSettings(), model->settings.untracked());
    EXPECT_TRUE(model->tourVisible());
}

TEST_F(AdvancedPageTest, EachExportItemWritesTheWorkbookOfItsRange)
{
    const auto shown = showPage();
    for (const auto& [item, range] : std::vector<std::pair<QString, ReportRange>> {
             {u"Today"_s, ReportRange::today()},
             {u"Yesterday"_s, ReportRange::yesterday()},
             {u"Last 7 days"_s, ReportRange::lastSevenDays()},
         }) {
        tap(*shown, u"Export"_s);
        const QList<QMenu*> menus = shown->view.findChildren<QMenu*>();
        QMenu* menu = menus.isEmpty() ? nullptr : menus.last();
        ASSERT_TRUE(menu);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == item)
                chosen = action;
        }
        ASSERT_TRUE(chosen) << item.toStdString();
        chosen->trigger();
        menu->close();
        ASSERT_TRUE(waitUntil([&] {
            return std::holds_alternative<ExportState::Done>(model->exportState.untracked().value);
        })) << item.toStdString();
        const QString written = std::get<ExportState::Done>(model->exportState.untracked().value).file.fileName();
        EXPECT_EQ(written, range.fileName(model->today.untracked(), clock.calendar())) << item.toStdString();
        model->exportState = ExportState {};
    }
}

} // namespace
