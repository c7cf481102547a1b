#include "Ostrel/Features/Actions/ActionRunner.h"

#include "OstrelCore/Services/Actions/AppMatcher.h"
#include "OstrelCore/Services/Actions/SiteTable.h"
#include "Platform/OpenWithApplication.h"
#include "Platform/Workspace.h"

namespace ostrel {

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
    if (mailWords.contains(name))
        name = toString(m_deps.emailApp());
    if (name == QLatin1String("settings") || name == QLatin1String("system preferences"))
        name = QStringLiteral("system settings");

    const QMap<QString, platform::InstalledApplication> table = installedApps();
    // QMap's keys are sorted, so the match never depends on the order folders were listed in.
    if (const std::optional<QString> found = AppMatcher::best(name, table.keys())) {
        const platform::InstalledApplication application = table.value(*found);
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
            remember({Recent::Page {{SiteTable::needleOfHost(address->host())}, label}});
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
            // Linux names browsers a little differently ("Firefox ESR"), so the name is matched.
            const QMap<QString, platform::InstalledApplication> table = installedApps();
            const std::optional<QString> found = AppMatcher::best(browser->second, table.keys());
            if (found && m_deps.openWith.open(url, table.value(*found).path))
                return true;
        }
    }
    return m_deps.workspace.open(url);
}

} // namespace ostrel
