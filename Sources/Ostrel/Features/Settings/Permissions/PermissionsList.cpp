#include "Ostrel/Features/Settings/Permissions/PermissionsList.h"

#include "Ostrel/DesignSystem/Components/Hairline.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Settings/Permissions/PermissionRow.h"
#include "ViewKit/Task.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

// Refreshes, then again a second later, until the list leaves the screen.
void keepRefreshing(Permissions* permissions, const Task& task)
{
    permissions->refresh();
    task.sleep(PermissionsList::refreshMs, [permissions, task] { keepRefreshing(permissions, task); });
}

} // namespace

View PermissionsList::body() const
{
    Permissions* p = permissions;
    const std::map<Permissions::Kind, QString> missing = p->missing()();
    ViewList rows;
    for (const Permissions::Kind kind : allCases<Permissions::Kind>) {
        if (!rows.empty())
            rows.push_back(Hairline {});
        const auto lacking = missing.find(kind);
        rows.push_back(PermissionRow {kind, p->status(kind), [p, kind] { p->request(kind); }, shortcut,
            lacking == missing.end() ? std::nullopt : std::optional(lacking->second)});
    }
    if (p->status(Permissions::Kind::accessibility) == Permissions::Status::notAsked) {
        // Only the switch is in the way (a missing service is named in the row). Toolkits look for
        // the accessibility bus when an application starts.
        rows.push_back(Text(
            QStringLiteral("Switched accessibility on but a text field still isn't read? Restart that application: "
                           "applications join the accessibility bus when they start."))
                           .font(Typography::caption())
                           .foregroundColor(Palette::muted)
                           .fixedSize(false, true)
                           .padding(Edge::top, 6));
    }
    return VStack(0, HorizontalAlignment::leading, rows).task([p](Task task) { keepRefreshing(p, task); });
}

} // namespace ostrel
