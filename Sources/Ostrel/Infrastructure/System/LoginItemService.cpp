#include "Ostrel/Infrastructure/System/LoginItemService.h"

#include "Platform/LoginItem.h"
#include "Platform/UserDefaults.h"

namespace ostrel::LoginItemService {

void setEnabled(
    bool enabled, platform::LoginItem& loginItem, platform::UserDefaults& defaults, const QString& programPath)
{
    const QString key = QString::fromUtf8(registeredPathKey);
    if (enabled) {
        const bool registeredHere = defaults.string(key) == programPath;
        if (!loginItem.isEnabled() || !registeredHere)
            loginItem.registerItem();
        defaults.setValue(key, programPath);
    } else if (loginItem.isEnabled()) {
        // The remembered path stays: it names the copy that last registered, not a wish.
        loginItem.unregisterItem();
    }
}

} // namespace ostrel::LoginItemService
