#pragma once

#include "Observation/Observable.h"
#include "Ostrel/App/ScriptRequest.h"
#include "OstrelCore/Scripts/Script.h"

#include <QString>

#include <optional>

namespace ostrel {

class AppModel;

// The editing state of the scripts page and what its buttons do: one script (stored or new) in
// the editor, saved through the model, started in the notch, deleted through the store.
class ScriptEditor final {
public:
    explicit ScriptEditor(AppModel& model);

    // Id of the stored script in the editor; none while a new script is written.
    viewkit::Observable<std::optional<QString>> selectedID;
    viewkit::Observable<QString> title;
    viewkit::Observable<QString> text;
    viewkit::Observable<QString> savedTitle;
    viewkit::Observable<QString> savedText;
    // The last save failed, so the page says why the editor stays where it is.
    viewkit::Observable<bool> saveFailed {false};
    // Set when the body editor should take the keyboard focus.
    viewkit::Observable<bool> bodyFocused {false};

    // The selected script as the model lists it; none when it is gone from the list.
    std::optional<Script> selected() const;
    bool dirty() const;
    // A body of only whitespace counts as empty; the title plays no part.
    bool isEmpty() const;

    // Loads a script, or a new one with `text` as its unsaved body.
    void open(const std::optional<Script>& script, const std::optional<QString>& text = std::nullopt);
    // Stores the editor's content; none (and nothing changed) when empty or when storing fails.
    std::optional<Script> save();
    // Starts the stored script, saving unsaved edits first; nothing starts when that save fails.
    void start();
    // Saves unsaved, non-blank edits before the editor changes; false when that save failed.
    bool keepEdits();
    // A row click or "New": the edits are kept first, and a failed save keeps the editor as it is.
    void switchTo(const std::optional<Script>& script);
    // Opens what a request carries and consumes it.
    void handle(const ScriptRequest& request);
    // The page came on screen: a pending request, else the newest script when none is open.
    void appear();
    // Deletes the selected script and opens the first one left, or a new one.
    void deleteSelected();

private:
    AppModel& m_model;
};

} // namespace ostrel
