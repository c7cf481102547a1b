#pragma once

namespace platform::HeapPolicy {

// Gives every large block (a clipboard item of megabytes on its way in, a decoded picture, the
// speech model's tables) pages of its own, handed back to the system as soon as it is freed, and
// returns a heap's free top beyond 128 KB. Left to itself the allocator raises that bar to the
// size of the largest block freed so far, so an always-on process would keep the memory of the
// largest transfer it ever made. Called once, first thing in main.
void returnLargeBlocksWhenFreed();

// Keeps `bytes` of the main heap's free top when it is trimmed, and grows it by as much when it
// grows: room that a window's first build and paint then find faulted in ahead (see ViewKit's
// PageFaults.h) rather than touching fresh pages one by one. Pages untouched stay virtual, and
// returnFreePages() hands back what was touched. Called once, first thing in main.
void keepRoomAtTheTop(int bytes);

// Lets every thread share two heaps. Left to itself the allocator makes a heap for each thread
// that starts while the others are in use, up to eight per processor, and each heap keeps its
// free memory and bookkeeping for good, though our workers come and go and seldom allocate at
// once. Called once, first thing in main, before any thread starts.
void shareHeapsAmongThreads();

// Hands back to the system the whole free pages inside every heap, not only at their tops: what
// many small blocks freed together (caches emptied) leaves between blocks still in use.
void returnFreePages();

} // namespace platform::HeapPolicy
