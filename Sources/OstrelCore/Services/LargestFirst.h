#pragma once

#include <algorithm>
#include <vector>

namespace ostrel {

// Orders rows by their `bytes`, largest first. The sort is stable: a row goes before another only
// when it is strictly larger, so rows of equal size keep the order they were made in.
template <typename Row>
void sortLargestFirst(std::vector<Row>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.bytes > b.bytes; });
}

} // namespace ostrel
