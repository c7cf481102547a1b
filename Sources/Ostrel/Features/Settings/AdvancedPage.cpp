#include "Ostrel/Features/Settings/AdvancedPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/Components/SoftButtonStyle.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Settings/SettingsBinding.h"
#include "OstrelCore/Speech/VoiceNoteExport.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/PlatformServices.h"
#include "Platform/Workspace.h"
#include "ViewKit/Alert.h"
#include "ViewKit/Image.h"
#include "ViewKit/Menu.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"
#include "ViewKit/Toggle.h"

#include <QDir>
#include <QUrl>

namespace ostrel {

using namespace viewkit;

const char* const AdvancedPage::eraseMessage = "Removes activity history, the shelf, clipboard history, captured "
                                               "notifications, scripts, your saved API keys and your "
                                               "settings from this computer. Your own files are not touched.";

void AdvancedPage::showVoiceNoteFolder(AppModel& model)
{
    const QString folder = VoiceNoteExport::defaultFolder(UserFolders::home());
    // A folder that cannot be made is still handed on; the file manager says what is wrong.
    QDir().mkpath(folder);
    model.platform().workspace().open(QUrl::fromLocalFile(folder));
}

View AdvancedPage::body() const
{
    AppModel* m = model;
    const State<bool> confirmErase = state(false);

    const View teleprompter = CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                ToggleRow {QStringLiteral("hands.clap"), QStringLiteral("Sync clap"),
                    QStringLiteral("A short clap when recording starts, to line up audio and video."),
                    bind(m, &AppSettings::recordingSyncClap)},
                RowDivider {52},
                SettingRow {QStringLiteral("film"), QStringLiteral("Save voice notes to Videos"),
                    QStringLiteral("In Videos \u203a Tavrin, as well as your shelf."),
                    HStack(8,
                        {
                            PageButton {
                                QStringLiteral("Show"), QStringLiteral("folder"), [m] { showVoiceNoteFolder(*m); }},
                            Toggle(EmptyView(), bind(m, &AppSettings::saveVoiceNotesToMovies))
                                .fixedSize()
                                .accessibilityLabel(QStringLiteral("Save voice notes to Videos")),
                        })},
            })};

    // The menu's label looks like the page's other buttons.
    const View exportLabel = SoftButtonStyle {false}(
        {HStack(5, {Text(QStringLiteral("Export")), Image::system(QStringLiteral("chevron.down"))})});
    const View exportMenu = Menu(exportLabel.accessibilityLabel(QStringLiteral("Export")),
        {
            {QStringLiteral("Today"), [m] { m->exportReport(ReportRange::today()); }},
            {QStringLiteral("Yesterday"), [m] { m->exportReport(ReportRange::yesterday()); }},
            {QStringLiteral("Last 7 days"), [m] { m->exportReport(ReportRange::lastSevenDays()); }},
        })
                                .fixedSize();
    const View data = CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                SettingRow {QStringLiteral("tablecells"), QStringLiteral("Export to Excel"),
                    QStringLiteral("Saved to Downloads and your shelf."), exportMenu},
                RowDivider {52},
                SettingRow {QStringLiteral("curlybraces"), QStringLiteral("Export everything"),
                    QStringLiteral("All your data as a JSON file."),
                    PageButton {QStringLiteral("Export\u2026"), QStringLiteral("square.and.arrow.up"),
                        [m] { m->exportData(); }}},
                RowDivider {52},
                SettingRow {QStringLiteral("trash"), QStringLiteral("Erase all data"),
                    QStringLiteral("History, shelf, clipboard, notifications, scripts, API keys and settings. Your "
                                   "files stay."),
                    PageButton {QStringLiteral("Erase\u2026"), QStringLiteral("trash"),
                        [confirmErase] { confirmErase.set(true); }}},
            })};

    const View help = CardGroup {0,
        SettingRow {QStringLiteral("checklist"), QStringLiteral("Getting started checklist"),
            QStringLiteral("Show the first-day tips in the notch again."),
            PageButton {QStringLiteral("Show again"), QStringLiteral("arrow.counterclockwise"), [m] {
                            m->updateSettings([](AppSettings& s) {
                                s.tourCompleted.clear();
                                s.tourDismissed = false;
                            });
                        }}}};

    const View page = VStack(0,
        {
            PageHeader {QStringLiteral("Advanced")},
            PageBody {Group({SectionTitle {QStringLiteral("Teleprompter")}, teleprompter,
                SectionTitle {QStringLiteral("Your data")}, data, SectionTitle {QStringLiteral("Help")}, help})},
        });
    return confirmationDialog(page, QStringLiteral("Erase all Tavrin data?"), confirmErase.binding(),
        {{QStringLiteral("Erase"), [m] { m->eraseAllData(); }, ButtonRole::destructive},
            {QStringLiteral("Cancel"), {}, ButtonRole::cancel}},
        QString::fromUtf8(eraseMessage));
}

} // namespace ostrel
