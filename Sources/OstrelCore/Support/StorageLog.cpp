#include "OstrelCore/Support/StorageLog.h"

namespace ostrel {

Q_LOGGING_CATEGORY(storageLog, "app.tavrin.mac.storage")

} // namespace ostrel
