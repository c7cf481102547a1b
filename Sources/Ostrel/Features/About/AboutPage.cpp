#include "Ostrel/Features/About/AboutPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/QuitTavrin.h"
#include "Ostrel/DesignSystem/AppIconImage.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Features/About/AppInfo.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/PlatformServices.h"
#include "Platform/Workspace.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

#include <QDir>

namespace ostrel {

using namespace viewkit;

namespace {

// The data folder in the file manager; nothing when it cannot be found or made.
void revealDataFolder(AppModel& model)
{
    QString folder;
    try {
        folder = DatabaseManager::defaultDirectory();
    } catch (const std::exception&) {
        return;
    }
    model.platform().workspace().revealInFileManager(folder);
}

} // namespace

QString AboutPage::dataFolderText(const QString& dataFolder, const QString& home)
{
    const QString folder = QDir::cleanPath(dataFolder);
    const QString under = QDir::cleanPath(home) + u'/';
    return QStringLiteral("Kept in ")
        + (folder.startsWith(under) ? QStringLiteral("~/") + folder.mid(under.size()) : folder) + u'.';
}

View AboutPage::body() const
{
    const ThemePalette p = environmentValue<PaletteKey>();
    AppModel* m = model;
    const View identity = VStack(8,
        {
            Image(AppIconImage::image())
                .resizable()
                .frame(96, 96)
                .shadow(Color::black().opacity(p.isDark ? 0.4 : 0.15), 6, 0, 3),
            Text(QStringLiteral("Tavrin")).font(Font::system(24, Font::Weight::semibold)).foregroundColor(p.ink),
            Text(QStringLiteral("Version ") + AppInfo::version()).font(Font::system(12)).foregroundColor(p.secondary),
            Text(QStringLiteral("Your whole day, in the notch."))
                .font(Font::system(14))
                .foregroundColor(p.secondary)
                .padding(Edge::top, 2),
        })
                              .frame(FrameLimits {.maxWidth = infinity})
                              .padding(Edge::vertical, 16);
    // What the application keeps and sends, told as it is: nothing leaves the computer unless the
    // user turns on a service that does.
    const View privacy = CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                SettingRow {QStringLiteral("wifi.slash"), QStringLiteral("Works offline"),
                    QStringLiteral("No account. Your data stays on this computer unless you turn on AI, cloud speech "
                                   "or online lookups.")},
                RowDivider {52},
                SettingRow {QStringLiteral("eye.slash"), QStringLiteral("Private by design"),
                    QStringLiteral("Activity comes from idle time and the app in front: no keystrokes or screen "
                                   "contents are recorded.")},
                RowDivider {52},
                SettingRow {QStringLiteral("internaldrive"), QStringLiteral("Your data"),
                    dataFolderText(QDir(UserFolders::applicationSupport())
                                       .filePath(QString::fromLatin1(DatabaseManager::folderName)),
                        QDir::homePath()),
                    PageButton {QStringLiteral("Show"), QStringLiteral("folder"), [m] { revealDataFolder(*m); }}},
            })};
    const View quit = CardGroup {0,
        SettingRow {QStringLiteral("power"), QStringLiteral("Quit Tavrin"),
            QStringLiteral("The notch goes back to being just a notch."),
            PageButton {QStringLiteral("Quit"), QStringLiteral("power"), [] { quitTavrin(); }}}};
    return VStack(0,
        {
            PageHeader {QStringLiteral("About")},
            PageBody {Group({identity, privacy, quit.padding(Edge::top, 10)})},
        });
}

} // namespace ostrel
