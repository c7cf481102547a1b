#include "OstrelCore/Notifications/AppCount.h"

#include "OstrelCore/Support/HashOptional.h"

namespace ostrel {

size_t qHash(const AppCount& c, size_t seed)
{
    return qHashMulti(seed, c.appName, hashOptional(c.bundlePath), c.count);
}

} // namespace ostrel
