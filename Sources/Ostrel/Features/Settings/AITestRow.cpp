#include "Ostrel/Features/Settings/AITestRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "ViewKit/State.h"

namespace ostrel {

using namespace viewkit;

View AITestRow::body() const
{
    AppModel* m = model;
    // What came back, and whether the service answered.
    using Outcome = std::pair<QString, bool>;
    const State<std::optional<Outcome>> result = state(std::optional<Outcome>());
    const State<bool> testing = state(false);
    const auto test = [m, result, testing] {
        testing.set(true);
        const QString answered = label(m->settings.untracked().aiProvider) + QStringLiteral(" answered: ");
        // A brain for this test alone: it reads the settings and keys afresh, and goes once it has answered.
        AssistantBrain* brain = m->makeBrain().release();
        brain->testConnection([brain, result, testing, answered](const QString& text) {
            result.set(Outcome {text, text.startsWith(answered)});
            testing.set(false);
            brain->deleteLater();
        });
    };
    const std::optional<Outcome> outcome = result.get();
    const bool failed = outcome && !outcome->second;
    return SettingRow {failed ? QStringLiteral("xmark.octagon") : QStringLiteral("checkmark.seal"),
        QStringLiteral("Test connection"), outcome ? outcome->first : QStringLiteral("Sends one short test question."),
        View(PageButton {testing.get() ? QStringLiteral("Testing\u2026") : QStringLiteral("Test"),
                 QStringLiteral("bolt"), test})
            .disabled(testing.get()),
        failed ? std::optional(Color::red()) : std::nullopt};
}

} // namespace ostrel
