#pragma once

namespace platform::HeapPolicy {

// Gives every large block (a clipboard item of megabytes on its way in, a decoded picture, the
// speech model's tables) pages of its own, handed back to the system as soon as it is freed, and
// returns a heap's free top beyond 128 KB. Left to itself the allocator raises that bar to the
// size of the largest block freed so far, so an always-on process would keep the memory of the
// largest transfer it ever made. Called once, first thing in main.
void returnLargeBlocksWhenFreed();

// Hands back to the system the whole free pages inside every heap, not only at their tops: what
// many small blocks freed together (caches emptied) leaves between blocks still in use.
void returnFreePages();

} // namespace platform::HeapPolicy
