#include "Ostrel/Features/Settings/AITestRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "OstrelCore/Services/Assistant/AssistantBrain.h"
#include "ViewKit/State.h"

namespace ostrel {

using namespace viewkit;

View AITestRow::body() const
{
    AppModel* m = model;
    const State<std::optional<QString>> result = state(std::optional<QString>());
    const State<bool> testing = state(false);
    const auto test = [m, result, testing] {
        testing.set(true);
        // A brain for this test alone: it reads the settings and keys afresh, and goes once it has answered.
        AssistantBrain* brain = m->makeBrain().release();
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
