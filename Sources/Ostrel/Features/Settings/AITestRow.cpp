#include "Ostrel/Features/Settings/AITestRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "OstrelCore/Services/Assistant/AssistantBrain.h"
#include "OstrelCore/Services/HTTPClient.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/Clock.h"
#include "ViewKit/State.h"

namespace ostrel {

using namespace viewkit;

namespace {

// A brain for one test: it reads the settings and keys afresh, and goes once it has answered.
AssistantBrain* makeBrain(AppModel* model)
{
    auto* http = new HTTPClient();
    auto* brain = new AssistantBrain(AssistantBrain::Environment {
        model->settingsStore(),
        [model] { return model->settings.untracked(); },
        [model](const std::function<void(AppSettings&)>& change) { model->updateSettings(change); },
        [] { return AssistantContext {}; },
        [model] { return model->clock().calendar(); },
        *http,
    });
    http->setParent(brain);
    return brain;
}

} // namespace

View AITestRow::body() const
{
    AppModel* m = model;
    const State<std::optional<QString>> result = state(std::optional<QString>());
    const State<bool> testing = state(false);
    const auto test = [m, result, testing] {
        testing.set(true);
        AssistantBrain* brain = makeBrain(m);
        brain->testConnection([brain, result, testing](const QString& text) {
            result.set(text);
            testing.set(false);
            brain->deleteLater();
        });
    };
    return SettingRow {QStringLiteral("checkmark.seal"), QStringLiteral("Test connection"),
        result.get().value_or(QStringLiteral("Sends one short test question.")),
        View(PageButton {testing.get() ? QStringLiteral("Testing\u2026") : QStringLiteral("Test"),
                 QStringLiteral("bolt"), test})
            .disabled(testing.get())};
}

} // namespace ostrel
