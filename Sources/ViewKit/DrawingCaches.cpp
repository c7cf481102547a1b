#include "ViewKit/DrawingCaches.h"

#include <type_traits>
#include <vector>

namespace viewkit::DrawingCaches {

static_assert(std::is_trivially_destructible_v<Releasable<std::vector<int>>>,
    "a cache's handle must leave its destruction to the thread's list");

namespace {

// The one object per thread with a destructor of its own: made by the thread's first cache.
std::vector<std::unique_ptr<detail::Kept>>& kept()
{
    thread_local std::vector<std::unique_ptr<detail::Kept>> all;
    return all;
}

} // namespace

void detail::keep(std::unique_ptr<Kept> cache)
{
    kept().push_back(std::move(cache));
}

void release()
{
    for (const std::unique_ptr<detail::Kept>& cache : kept())
        cache->clear();
}

} // namespace viewkit::DrawingCaches
