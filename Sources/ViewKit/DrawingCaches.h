// The caches drawing fills as it goes (small fills, text layouts, scaled bitmaps, shadows, spare
// layers), emptied together once nothing has drawn much for a while.
#pragma once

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

} // namespace viewkit::DrawingCaches
