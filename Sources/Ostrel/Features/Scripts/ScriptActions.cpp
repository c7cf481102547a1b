#include "Ostrel/Features/Scripts/ScriptActions.h"

#include "Ostrel/App/AppModel.h"
#include "OstrelCore/Support/StorageLog.h"

namespace ostrel {

void ScriptActions::remove(AppModel& model, const QString& id)
{
    ScriptStore& store = model.scriptStore();
    // Without a fresh read the list still shows the script if its deletion failed.
    QList<Script> known = model.scripts.untracked();
    runLoggingFailure("Deleting a script", [&] {
        store.remove(id);
        known.removeIf([&](const Script& script) { return script.id == id; });
    });
    model.scripts = readLoggingFailure("Reading the scripts", known, [&] { return store.scripts(); });
}

void ScriptActions::edit(AppModel& model, const std::optional<Script>& script)
{
    model.scriptRequest = ScriptRequest {QUuid::createUuid(), script, std::nullopt};
    model.showApp(AppPage::scripts);
}

} // namespace ostrel
