#pragma once

#include "ViewKit/View.h"

#include <functional>
#include <memory>

namespace ostrel {

class AppModel;
class ScriptEditor;
struct ThemePalette;

// The main window's page for writing, editing, deleting and starting teleprompter scripts: the
// stored scripts on the left, one script in the editor on the right. Requests from the notch and
// the paste command land here.
struct ScriptsPage {
    AppModel* model;

    // "120 words · about 48s to read".
    static QString statistics(const QString& text);

    viewkit::View body() const;

private:
    viewkit::View header(const std::shared_ptr<ScriptEditor>& editor) const;
    viewkit::View list(const std::shared_ptr<ScriptEditor>& editor, const ThemePalette& p) const;
    // `askDelete` shows the page's delete confirmation.
    viewkit::View editorCard(
        const std::shared_ptr<ScriptEditor>& editor, const ThemePalette& p, std::function<void()> askDelete) const;
};

} // namespace ostrel
