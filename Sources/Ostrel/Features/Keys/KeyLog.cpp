#include "Ostrel/Features/Keys/KeyLog.h"

namespace ostrel {

Q_LOGGING_CATEGORY(talkLog, "app.tavrin.mac.talk")
Q_LOGGING_CATEGORY(keysLog, "app.tavrin.mac.keys")

} // namespace ostrel
