#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace ostrel {

// Orders rows by their `bytes`, largest first. The sort is stable: a row goes before another only
// when it is strictly larger, so rows of equal size keep the order they were made in. The order
// is found over positions and the rows are then moved once each.
template <typename Row>
void sortLargestFirst(std::vector<Row>& rows)
{
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rows[a].bytes > rows[b].bytes; });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (std::size_t position : order)
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

} // namespace ostrel
