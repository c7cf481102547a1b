#include "Ostrel/Features/Settings/AIKeyRow.h"

#include "Ostrel/Features/Settings/ServiceKeyRow.h"
#include "OstrelCore/Assistant/AssistantBrain.h"

namespace ostrel {

using namespace viewkit;

View AIKeyRow::body() const
{
    const std::optional<QString> page = keyPage(provider);
    const QString unsaved = page ? QStringLiteral("Get one at ") + *page + QStringLiteral(".")
                                 : QStringLiteral("Optional for a local server.");
    // A row per provider: switching provider shows that provider's key from the keyring afresh.
    return View(ServiceKeyRow {model, AssistantBrain::keyName(provider), QStringLiteral("API key"), unsaved})
        .id(AssistantBrain::keyName(provider));
}

} // namespace ostrel
