#pragma once

#include <cstddef>

namespace viewkit {

// Maps in the pages of `memory` at once, writing nothing: fresh pages cost about half of what
// faulting them in one by one on first touch does. Where the system cannot, nothing happens.
void faultIn(const void* memory, std::size_t bytes);

// The same on a worker of its own, while the caller goes on to touch the memory: the pages it
// reaches first cost the caller nothing. Writing nothing, it is harmless should the memory be
// given up meanwhile: the call then fails on the unmapped range, or at worst maps pages in for
// the next owner of those addresses.
void faultInAhead(const void* memory, std::size_t bytes);

// What a window's first build, layout and paint allocate at most, about: the room the main
// thread's heap keeps free at its top (see platform::HeapPolicy), faulted in ahead of them.
inline constexpr std::size_t heapRoomAhead = 4 << 20;

// Grows the main thread's heap when its free top is short of `heapRoomAhead`, and faults that top
// in ahead. Called on the main thread.
void faultInHeapTopAhead();

} // namespace viewkit
