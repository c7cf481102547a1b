#include "Ostrel/Features/Settings/SarvamSpeechKeyRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Settings/ServiceKeyRow.h"
#include "OstrelCore/Assistant/AssistantBrain.h"

namespace ostrel {

using namespace viewkit;

View SarvamSpeechKeyRow::body() const
{
    const QString unsaved = model->settings().aiProvider == AIProvider::sarvam
        ? QStringLiteral("Using your Sarvam AI key from \u201cYour AI\u201d below.")
        : QStringLiteral("Needed for Hinglish. Get one at ") + keyPage(AIProvider::sarvam).value_or(QString())
            + QStringLiteral(".");
    return ServiceKeyRow {model, AssistantBrain::speechKeyName, QStringLiteral("Sarvam key"), unsaved};
}

} // namespace ostrel
