#include "Ostrel/Infrastructure/System/LoginItemService.h"

#include "Platform/LoginItem.h"
#include "Platform/UserDefaults.h"
#include "Platform/WhenReady.h"

#include <QPromise>

namespace ostrel::LoginItemService {

QFuture<QString> setEnabled(
    bool enabled, platform::LoginItem& loginItem, platform::UserDefaults& defaults, const QString& programPath)
{
    // The remembered path stays when disabling: it names the copy that last registered, not a wish.
    if (!enabled)
        return loginItem.disable();
    const QString key = QString::fromUtf8(registeredPathKey);
    const bool registeredHere = defaults.string(key) == programPath;
    QPromise<QString> promise;
    QFuture<QString> error = promise.future();
    promise.start();
    platform::whenReady(loginItem.enable(!registeredHere), &loginItem,
        [&defaults, key, programPath, registeredHere, promise = std::move(promise)](const QString& failure) mutable {
            // The path remembered already is not written again: each write waits for the disk.
            if (failure.isEmpty() && !registeredHere)
                defaults.setValue(key, programPath);
            promise.addResult(failure);
            promise.finish();
        });
    return error;
}

} // namespace ostrel::LoginItemService
