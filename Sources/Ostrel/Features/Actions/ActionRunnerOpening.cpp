#include "Ostrel/Features/Actions/ActionRunner.h"

#include "OstrelCore/Actions/AppMatcher.h"
#include "OstrelCore/Actions/SiteTable.h"
#include "Platform/OpenWithApplication.h"
#include "Platform/Workspace.h"

namespace ostrel {

namespace {

// The desktops' own settings applications by desktop-entry id: GNOME, KDE, Xfce, MATE, Cinnamon,
// LXQt and Budgie, in that order.
const QStringList settingsIdentifiers {
    QStringLiteral("org.gnome.Settings"),
    QStringLiteral("gnome-control-center"),
    QStringLiteral("systemsettings"),
    QStringLiteral("xfce-settings-manager"),
    QStringLiteral("mate-control-center"),
    QStringLiteral("cinnamon-settings"),
    QStringLiteral("lxqt-config"),
    QStringLiteral("budgie-control-center"),
};

} // namespace

QMap<QString, platform::InstalledApplication> ActionRunner::installedApps() const
{
    // The workspace lists entries in the order the XDG folders rank them: the first name wins.
    QMap<QString, platform::InstalledApplication> table;
    for (const platform::InstalledApplication& application : m_deps.workspace.installedApplications()) {
        if (!table.contains(application.name))
            table.insert(application.name, application);
    }
    return table;
}

ActionRunner::Outcome ActionRunner::open(const QString& spoken)
{
    QString name = spoken.toLower();
    static const QStringList mailWords {
        QStringLiteral("mail"), QStringLiteral("my mail"), QStringLiteral("email"), QStringLiteral("my email")};
    const QMap<QString, platform::InstalledApplication> table = installedApps();
    std::optional<QString> found;
    std::optional<platform::InstalledApplication> mailProgram;
    if (mailWords.contains(name)) {
        name = toString(m_deps.emailApp());
        // No Linux mail program is called Mail: the mail app is the one the desktop opens mail
        // addresses with, and only without one does the name decide.
        if (m_deps.emailApp() == EmailApp::mail)
            mailProgram = m_deps.workspace.defaultApplication(QStringLiteral("mailto"));
        if (mailProgram)
            found = mailProgram->name;
    }
    static const QStringList settingsWords {
        QStringLiteral("settings"), QStringLiteral("system settings"), QStringLiteral("system preferences")};
    if (settingsWords.contains(name)) {
        // Each desktop names its settings differently ("Settings", "System Settings", "Settings Manager").
        for (const QString& identifier : settingsIdentifiers) {
            for (auto entry = table.cbegin(); !found && entry != table.cend(); ++entry) {
                if (entry->identifier == identifier)
                    found = entry.key();
            }
        }
    }
    // QMap's keys are sorted, so the match never depends on the order folders were listed in.
    if (!found)
        found = AppMatcher::best(name, table.keys());
    if (found) {
        const platform::InstalledApplication application = mailProgram ? *mailProgram : table.value(*found);
        if (!m_deps.workspace.open(QUrl::fromLocalFile(application.path))) {
            return {QStringLiteral("Couldn't open ") + *found, QStringLiteral("It didn't start."),
                QStringLiteral("exclamationmark.triangle"), false};
        }
        if (!application.identifier.isEmpty())
            remember({Recent::App {application.identifier, *found}});
        return {QStringLiteral("Opening ") + *found, std::nullopt, QStringLiteral("arrow.up.forward.app"), true};
    }

    if (const std::optional<QUrl> address = SiteTable::site(name); address && address->isValid()) {
        const QString label = SiteTable::capitalized(spoken);
        if (!openWeb(*address)) {
            return {QStringLiteral("Couldn't open ") + label, QStringLiteral("No web browser answered."),
                QStringLiteral("safari"), false};
        }
        if (!address->host().isEmpty())
            remember({Recent::Page {label}});
        return {QStringLiteral("Opening ") + label, address->host(), QStringLiteral("safari"), true};
    }

    return {QStringLiteral("I couldn't find “") + spoken + QStringLiteral("”"),
        QStringLiteral("It isn't installed, or say its name as it appears in your applications menu."),
        QStringLiteral("questionmark.app"), false};
}

bool ActionRunner::openWeb(const QUrl& url)
{
    if (m_preferredBrowser) {
        const auto& browsers = SiteTable::browserApps();
        const auto browser = browsers.find(*m_preferredBrowser);
        if (browser != browsers.end()) {
            // Linux names browsers a little differently ("Firefox ESR", "Brave Web Browser"), so
            // the name or the spoken word is matched, but never a merely similar name.
            const QMap<QString, platform::InstalledApplication> table = installedApps();
            std::optional<QString> found = AppMatcher::named(browser->second, table.keys());
            if (!found)
                found = AppMatcher::named(browser->first, table.keys());
            if (found && m_deps.openWith.open(url, table.value(*found).path))
                return true;
        }
    }
    return m_deps.workspace.open(url);
}

} // namespace ostrel
