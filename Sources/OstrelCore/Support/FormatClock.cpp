#include "OstrelCore/Support/FormatClock.h"

#include "OstrelCore/Support/Instants.h"

namespace ostrel {

QString formatClock(double seconds)
{
    const qint64 total = wholeSeconds(seconds);
    // QString::asprintf formats digits the same way under every locale.
    if (total < 3600)
        return QString::asprintf("%lld:%02lld", total / 60, total % 60);
    return QString::asprintf("%lld:%02lld:%02lld", total / 3600, total % 3600 / 60, total % 60);
}

} // namespace ostrel
