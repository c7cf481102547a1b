#include "OstrelCore/Notifications/CapturedBanner.h"

#include "OstrelCore/Support/HashOptional.h"

namespace ostrel {

size_t qHash(const CapturedBanner& b, size_t seed)
{
    return qHashMulti(seed, hashOptional(b.identifier), b.summary, hashOptional(b.title), hashOptional(b.subtitle),
        hashOptional(b.body));
}

} // namespace ostrel
