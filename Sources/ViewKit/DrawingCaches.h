// The caches drawing fills as it goes (small fills, text layouts, scaled bitmaps, shadows, spare
// layers), emptied together once nothing has drawn much for a while.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace viewkit::DrawingCaches {

// Empties the calling thread's caches. They fill again as frames draw: the first frames after
// cost a little more.
void release();

namespace detail {

// A cache kept by the calling thread's list of caches, which release() empties and the thread's
// end destroys.
struct Kept {
    virtual ~Kept() = default;
    virtual void clear() = 0;
};
void keep(std::unique_ptr<Kept> cache);

} // namespace detail

// A cache of the calling thread that release() empties with its clear(): made as
// `thread_local Releasable<QCache<Key, T>> cache(capacity);` and used through `cache->`.
// The cache itself lives in the thread's list: the handle has nothing to destroy, so its first
// use registers no destructor with the C library, which takes the dynamic loader's lock and waits
// while another thread loads a library (a frame would stall behind a plug-in being opened).
template <typename Cache>
class Releasable {
public:
    template <typename... Arguments>
    explicit Releasable(Arguments&&... arguments)
    {
        auto kept = std::make_unique<Holder>(std::forward<Arguments>(arguments)...);
        m_cache = &kept->cache;
        detail::keep(std::move(kept));
    }
    Releasable(const Releasable&) = delete;
    Releasable& operator=(const Releasable&) = delete;

    Cache& operator*() { return *m_cache; }
    Cache* operator->() { return m_cache; }

private:
    struct Holder final : detail::Kept {
        template <typename... Arguments>
        explicit Holder(Arguments&&... arguments)
            : cache(std::forward<Arguments>(arguments)...)
        {
        }
        void clear() override { cache.clear(); }
        Cache cache;
    };

    Cache* m_cache = nullptr;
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
