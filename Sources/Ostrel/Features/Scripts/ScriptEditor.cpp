#include "Ostrel/Features/Scripts/ScriptEditor.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Scripts/ScriptActions.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/UUIDText.h"

namespace ostrel {

ScriptEditor::ScriptEditor(AppModel& model)
    : m_model(model)
{
}

std::optional<Script> ScriptEditor::selected() const
{
    const std::optional<QString>& id = selectedID.get();
    if (!id)
        return std::nullopt;
    for (const Script& script : m_model.scripts.get()) {
        if (script.id == *id)
            return script;
    }
    return std::nullopt;
}

bool ScriptEditor::dirty() const
{
    return title.get() != savedTitle.get() || text.get() != savedText.get();
}

bool ScriptEditor::isEmpty() const
{
    return Trim::whitespace(text.get()).isEmpty();
}

void ScriptEditor::open(const std::optional<Script>& script, const std::optional<QString>& body)
{
    selectedID = script ? std::optional(script->id) : std::nullopt;
    title = script ? script->title : QString();
    savedTitle = title.untracked();
    text = script ? script->body : body.value_or(QString());
    savedText = script ? script->body : QString();
    saveFailed = false;
}

std::optional<Script> ScriptEditor::save()
{
    if (isEmpty())
        return std::nullopt;
    Script base = selected().value_or(Script(newUUIDText(), QString(), QString(), m_model.clock().now()));
    base.title = Trim::whitespace(title.untracked());
    base.body = text.untracked();
    const std::optional<Script> saved = m_model.saveScript(base);
    saveFailed = !saved;
    if (!saved)
        return std::nullopt;
    selectedID = saved->id;
    title = saved->title;
    savedTitle = saved->title;
    savedText = text.untracked();
    return saved;
}

void ScriptEditor::start()
{
    const std::optional<Script> script = dirty() || !selectedID.untracked() ? save() : selected();
    if (script)
        m_model.startPrompter(*script);
}

bool ScriptEditor::keepEdits()
{
    if (!dirty() || isEmpty())
        return true;
    return save().has_value();
}

void ScriptEditor::switchTo(const std::optional<Script>& script)
{
    if (!keepEdits())
        return;
    open(script);
    if (!script)
        bodyFocused = true;
}

void ScriptEditor::handle(const ScriptRequest& request)
{
    // A request is consumed exactly once, so it opens even when the edits could not be kept.
    keepEdits();
    open(request.script, request.text);
    m_model.scriptRequest = std::nullopt;
    if (!request.script)
        bodyFocused = true;
}

void ScriptEditor::appear()
{
    if (const std::optional<ScriptRequest> request = m_model.scriptRequest.untracked()) {
        handle(*request);
        return;
    }
    const QList<Script>& scripts = m_model.scripts.untracked();
    if (!selectedID.untracked() && !scripts.isEmpty())
        open(scripts.first());
}

void ScriptEditor::deleteSelected()
{
    if (const std::optional<Script> script = selected())
        ScriptActions::remove(m_model, script->id);
    const QList<Script>& scripts = m_model.scripts.untracked();
    open(scripts.isEmpty() ? std::nullopt : std::optional(scripts.first()));
}

} // namespace ostrel
