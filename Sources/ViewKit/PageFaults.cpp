#include "ViewKit/PageFaults.h"

#include <QThreadPool>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace viewkit {

namespace {

// One thread, not Qt's global pool: the raster painter waits on that pool's threads for the
// pieces of a large fill, which a worker faulting memory in would hold up.
QThreadPool& faultingPool()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

} // namespace

void faultIn(const void* memory, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto from = std::uintptr_t(memory) & ~(page - 1);
    const auto to = std::uintptr_t(memory) + bytes;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)memory;
    (void)bytes;
#endif
}

void faultInAhead(const void* memory, std::size_t bytes)
{
    faultingPool().start([memory, bytes] { faultIn(memory, bytes); });
}

void faultInHeapTopAhead()
{
    // A block the free top cannot hold makes the heap grow by it and the room kept at the top; a
    // top that holds it stays as it is. Small enough never to be given pages of its own.
    void* volatile grown = std::malloc(64 << 10);
    std::free(grown);
    // The main thread's heap ends at the program break, its free top just below.
    const auto* end = static_cast<const char*>(sbrk(0));
    faultInAhead(end - heapRoomAhead, heapRoomAhead);
}

} // namespace viewkit
