#include "Platform/Linux/HeapPolicy.h"

#include <malloc.h>

namespace platform::HeapPolicy {

void returnLargeBlocksWhenFreed()
{
    // Setting either value fixes both: the allocator no longer moves them after a large free.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

void keepRoomAtTheTop(int bytes)
{
    mallopt(M_TOP_PAD, bytes);
}

void shareHeapsAmongThreads()
{
    mallopt(M_ARENA_MAX, 2);
}

void returnFreePages()
{
    malloc_trim(0);
}

} // namespace platform::HeapPolicy
