#pragma once

#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "OstrelCore/Models/ClipboardShortcut.h"
#include "ViewKit/View.h"

#include <QString>

#include <functional>
#include <optional>

namespace ostrel {

// One kind of access: its symbol, title and reason, then "Allowed", an "Allow" button, or, for a
// service the desktop lacks, what is missing and how to get it in place of the reason.
struct PermissionRow {
    Permissions::Kind kind;
    Permissions::Status status;
    std::function<void()> request;
    // Named in the Accessibility reason, as the settings name it.
    ClipboardShortcut shortcut;
    // What is missing, for a denied kind.
    std::optional<QString> missing = std::nullopt;

    viewkit::View body() const;

    static QString symbol(Permissions::Kind kind);
    static QString title(Permissions::Kind kind);
    static QString reason(Permissions::Kind kind, ClipboardShortcut shortcut);
};

} // namespace ostrel
