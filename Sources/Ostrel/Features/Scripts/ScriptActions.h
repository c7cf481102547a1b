#pragma once

#include "OstrelCore/Scripts/Script.h"

#include <optional>

namespace ostrel {

class AppModel;

// What the scripts page and the notch's Scripts tab both do with a script.
struct ScriptActions {
    // Deletes at once (a failure is ignored) and reloads the model's scripts; when the reload
    // fails, the list keeps every other script rather than going blank.
    static void remove(AppModel& model, const QString& id);
    // Asks the scripts page to open a stored script, or a new empty one, and shows the page.
    static void edit(AppModel& model, const std::optional<Script>& script);
};

} // namespace ostrel
