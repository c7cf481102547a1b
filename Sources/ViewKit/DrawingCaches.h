// The caches drawing fills as it goes (small fills, text layouts, scaled bitmaps, shadows, spare
// layers), emptied together once nothing has drawn much for a while.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

namespace viewkit::DrawingCaches {

// Adds a way to empty a cache of the calling thread; a cache adds itself once, as it is made.
void add(std::function<void()> empty);

// Empties the calling thread's caches. They fill again as frames draw: the first frames after
// cost a little more.
void release();

// A cache of the calling thread that release() empties with its clear(): made as
// `thread_local Releasable<QCache<Key, T>> cache(capacity);` and used through `cache->`.
template <typename Cache>
class Releasable {
public:
    template <typename... Arguments>
    explicit Releasable(Arguments&&... arguments)
        : m_cache(std::forward<Arguments>(arguments)...)
    {
        add([this] { m_cache.clear(); });
    }
    Releasable(const Releasable&) = delete;
    Releasable& operator=(const Releasable&) = delete;

    Cache& operator*() { return m_cache; }
    Cache* operator->() { return &m_cache; }

private:
    Cache m_cache;
};

// The value `map` keeps under `key`, made by `make()` when it has none; a map holding `capacity`
// values is emptied first, as drawings seldom need more than a few at once.
template <typename Map, typename Make>
const typename Map::mapped_type& keptOrMade(
    Map& map, const typename Map::key_type& key, std::size_t capacity, Make&& make)
{
    auto found = map.find(key);
    if (found == map.end()) {
        if (map.size() >= capacity)
            map.clear();
        found = map.emplace(key, std::forward<Make>(make)()).first;
    }
    return found->second;
}

} // namespace viewkit::DrawingCaches
