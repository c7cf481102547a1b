#include "OstrelCore/Tracking/AppSlice.h"

#include "OstrelCore/Support/HashOptional.h"

#include <QHash>

#include <algorithm>

namespace ostrel {

QList<AppSlice> AppSlice::totals(const QList<AppSlice>& slices)
{
    QList<AppSlice> result;
    QHash<QString, qsizetype> indexOf;
    for (const AppSlice& slice : slices) {
        const auto found = indexOf.constFind(slice.bundleId);
        if (found == indexOf.cend()) {
            indexOf.insert(slice.bundleId, result.size());
            result.append(slice);
        } else {
            result[*found].seconds += slice.seconds;
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.seconds > b.seconds; });
    return result;
}

size_t qHash(const AppSlice& s, size_t seed)
{
    return qHashMulti(seed, s.bundleId, s.name, hashOptional(s.bundlePath), s.seconds);
}

} // namespace ostrel
