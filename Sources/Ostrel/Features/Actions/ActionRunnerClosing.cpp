#include "Ostrel/Features/Actions/ActionRunner.h"

#include "OstrelCore/Services/Actions/AppMatcher.h"
#include "OstrelCore/Services/Actions/SiteTable.h"
#include "Platform/Accessibility.h"
#include "Platform/AccessibilityQueue.h"
#include "Platform/FrontWindowCloser.h"
#include "Platform/SyntheticKeys.h"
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
        QStringList needles {*target};
        if (const std::optional<QUrl> address = SiteTable::site(target->toLower());
            address && !address->host().isEmpty())
            needles << SiteTable::needleOfHost(address->host());
        const bool alone = kind == CloseKind::app && needles.size() == 1;
        return closeTabs(needles, *target, [done, alone, name = *target](const Outcome& tabs) {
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
                return closeTabs(page->needles, page->label, std::move(done));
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
        if (!m_deps.keys.press(quint32('w'), Qt::ControlModifier))
            return notClosed(QStringLiteral("Couldn't close the tab"));
        return closed(QStringLiteral("Closed the tab"), front->localizedName);
    }
    if (!m_deps.frontWindowCloser.closeFrontWindow())
        return notClosed(QStringLiteral("Couldn't close the window"));
    return closed(QStringLiteral("Closed the window"), front->localizedName);
}

void ActionRunner::closeTabs(const QStringList& needles, const QString& label, Done done)
{
    // Browsers here take no tab scripting: only the front browser window's own tab can be closed,
    // when its title names what was asked for and it is still in front once the title is read.
    const Outcome none = notClosed(QStringLiteral("No ") + label + QStringLiteral(" tab is open"));
    const std::optional<platform::RunningApplication> front = m_deps.workspace.frontmostApplication();
    if (!front || !frontIsBrowser())
        return done(none);
    std::weak_ptr<bool> alive = m_alive;
    m_deps.accessibility.ask(
        [](platform::Accessibility& accessibility) -> std::optional<QString> {
            if (!accessibility.isAvailable())
                return std::nullopt;
            const std::optional<platform::AccessibleElement> focused = accessibility.focusedElement();
            return focused ? accessibility.windowTitle(*focused) : std::nullopt;
        },
        [this, alive, front = front->processIdentifier, needles, label, none, done](
            const std::optional<QString>& title) {
            if (alive.expired())
                return;
            const std::optional<platform::RunningApplication> now = m_deps.workspace.frontmostApplication();
            if (!title || !now || now->processIdentifier != front)
                return done(none);
            bool matches = title->contains(label, Qt::CaseInsensitive);
            for (const QString& needle : needles)
                matches = matches || title->contains(needle, Qt::CaseInsensitive);
            if (matches && m_deps.keys.press(quint32('w'), Qt::ControlModifier))
                return done(closed(QStringLiteral("Closed the ") + label + QStringLiteral(" tab")));
            done(none);
        });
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
