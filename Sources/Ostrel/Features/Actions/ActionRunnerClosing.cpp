#include "Ostrel/Features/Actions/ActionRunner.h"

#include "Ostrel/Features/Keys/Typer.h"
#include "OstrelCore/Actions/AppMatcher.h"
#include "OstrelCore/Actions/SiteTable.h"
#include "OstrelCore/Support/WholeWord.h"
#include "Platform/FrontWindowCloser.h"
#include "Platform/Workspace.h"

#include <QSet>

namespace ostrel {

namespace {

// The browsers whose front tab Ctrl+W closes, by the identifiers the workspace reports.
const QSet<QString>& browserIdentifiers()
{
    static const QSet<QString> identifiers {
        QStringLiteral("com.google.Chrome"),
        QStringLiteral("com.google.Chrome.beta"),
        QStringLiteral("com.google.Chrome.dev"),
        QStringLiteral("com.google.Chrome.canary"),
        QStringLiteral("org.chromium.Chromium"),
        QStringLiteral("com.brave.Browser"),
        QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("com.vivaldi.Vivaldi"),
        QStringLiteral("com.operasoftware.Opera"),
        QStringLiteral("org.mozilla.firefox"),
        QStringLiteral("org.gnome.Epiphany"),
    };
    return identifiers;
}

ActionOutcome closed(const QString& title, std::optional<QString> detail = std::nullopt)
{
    return {title, std::move(detail), QStringLiteral("xmark.circle"), true};
}

ActionOutcome notClosed(const QString& title)
{
    return {title, std::nullopt, QStringLiteral("xmark.circle"), false};
}

} // namespace

bool ActionRunner::isOwnApplication(const platform::RunningApplication& application) const
{
    const platform::RunningApplication own = m_deps.workspace.currentApplication();
    return application.processIdentifier == own.processIdentifier
        || (application.bundleIdentifier && application.bundleIdentifier == own.bundleIdentifier);
}

bool ActionRunner::frontIsBrowser() const
{
    const std::optional<platform::RunningApplication> front = m_deps.workspace.frontmostApplication();
    return front && front->bundleIdentifier && browserIdentifiers().contains(*front->bundleIdentifier);
}

void ActionRunner::close(const std::optional<QString>& target, CloseKind kind, Done done)
{
    if (target) {
        if (kind != CloseKind::tab) {
            QList<platform::RunningApplication> running;
            QStringList names;
            for (const platform::RunningApplication& application : m_deps.workspace.runningApplications()) {
                if (!application.isRegular || !application.localizedName || isOwnApplication(application))
                    continue;
                running << application;
                if (!names.contains(*application.localizedName))
                    names << *application.localizedName;
            }
            names.sort();
            if (const std::optional<QString> name = AppMatcher::best(*target, names)) {
                for (const platform::RunningApplication& application : running) {
                    if (application.localizedName == name) {
                        if (application.bundleIdentifier)
                            return done(quit(*application.bundleIdentifier, *name));
                        break;
                    }
                }
            }
        }
        // An application that is no site is not open; a site may be a tab.
        const bool alone = kind == CloseKind::app && !SiteTable::site(target->toLower());
        return closeTabs({}, *target, [done, alone, name = *target](const Outcome& tabs) {
            done(!tabs.ok && alone ? notClosed(name + QStringLiteral(" isn't open")) : tabs);
        });
    }

    if (kind == CloseKind::any) {
        if (const std::optional<Recent> recent = current()) {
            if (const auto* app = recent->as<Recent::App>()) {
                m_recent.reset();
                return done(quit(app->bundleID, app->name));
            }
            if (const auto* page = recent->as<Recent::Page>()) {
                m_recent.reset();
                return closeTabs({}, page->label, std::move(done));
            }
            if (const auto* message = recent->as<Recent::Message>()) {
                m_recent.reset();
                if (message->bundleID) {
                    for (const platform::RunningApplication& application : m_deps.workspace.runningApplications()) {
                        if (application.bundleIdentifier == message->bundleID)
                            return done(quit(
                                *message->bundleID, application.localizedName.value_or(QStringLiteral("the app"))));
                    }
                }
            } else {
                return cancelDraft(std::move(done));
            }
        }
    }
    done(closeFrontWindow(kind));
}

ActionRunner::Outcome ActionRunner::closeFrontWindow(CloseKind kind)
{
    const std::optional<platform::RunningApplication> front = m_deps.workspace.frontmostApplication();
    if (!front || isOwnApplication(*front))
        return notClosed(QStringLiteral("Nothing to close"));
    // A browser's Ctrl+W closes its current tab, as a bare "close" means there; only a browser is
    // sent it: in a terminal or an editor it would delete a word.
    if ((kind == CloseKind::tab || kind == CloseKind::any) && frontIsBrowser()) {
        if (!m_typer->press(quint32('w'), Typer::Flag::control))
            return notClosed(QStringLiteral("Couldn't close the tab"));
        return closed(QStringLiteral("Closed the tab"), front->localizedName);
    }
    if (!m_deps.frontWindowCloser.closeFrontWindow())
        return notClosed(QStringLiteral("Couldn't close the window"));
    return closed(QStringLiteral("Closed the window"), front->localizedName);
}

void ActionRunner::closeTabs(const QStringList& titles, const QString& label, Done done)
{
    // Browsers here take no tab scripting: only the front browser window's own tab can be closed,
    // when its window title names what was asked for, as whole words.
    if (!frontIsBrowser()) {
        bool browsing = false;
        for (const platform::RunningApplication& application : m_deps.workspace.runningApplications()) {
            browsing = browsing
                || (application.bundleIdentifier && browserIdentifiers().contains(*application.bundleIdentifier));
        }
        return done(notClosed(
            (browsing ? QStringLiteral("No %1 tab is in front") : QStringLiteral("No %1 tab is open")).arg(label)));
    }
    const QString title = m_deps.workspace.frontWindowTitle().value_or(QString());
    bool named = WholeWord::contains(title, label);
    for (const QString& text : titles)
        named = named || WholeWord::contains(title, text);
    if (!named)
        return done(notClosed(QStringLiteral("No %1 tab is in front").arg(label)));
    if (!m_typer->press(quint32('w'), Typer::Flag::control))
        return done(notClosed(QStringLiteral("Couldn't close the %1 tab").arg(label)));
    done(closed(QStringLiteral("Closed the ") + label + QStringLiteral(" tab")));
}

ActionRunner::Outcome ActionRunner::quit(const QString& bundleID, const QString& name)
{
    bool running = false;
    bool asked = false;
    for (const platform::RunningApplication& application : m_deps.workspace.runningApplications()) {
        if (application.bundleIdentifier != bundleID || isOwnApplication(application))
            continue;
        running = true;
        asked = m_deps.workspace.terminate(application) || asked;
    }
    if (!running)
        return {name + QStringLiteral(" is already closed"), std::nullopt, QStringLiteral("checkmark.circle"), true};
    if (!asked)
        return notClosed(QStringLiteral("Couldn't close ") + name);
    return closed(QStringLiteral("Closing ") + name);
}

} // namespace ostrel
