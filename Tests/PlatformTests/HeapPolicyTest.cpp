#include "Platform/Linux/HeapPolicy.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// After a block of 10 MB was freed, the allocator's own rule would serve the next large block from
// the heap and keep its memory once it is freed; with the policy it gets pages of its own, which go
// back when it is freed.
TEST(HeapPolicyTest, ALargeBlockFreedAfterALargerOneGoesBackToTheSystem)
{
    platform::HeapPolicy::returnLargeBlocksWhenFreed();
    constexpr std::size_t megabyte = 1024 * 1024;
    const auto fill = [](std::size_t size) {
        auto block = std::make_unique<char[]>(size);
        std::memset(block.get(), 1, size);
        return block;
    };
    fill(10 * megabyte).reset();
    const struct mallinfo2 before = mallinfo2();
    auto block = fill(8 * megabyte);
    EXPECT_GE(mallinfo2().hblkhd, before.hblkhd + 8 * megabyte) << "the block lies in the heap";
    block.reset();
    EXPECT_EQ(mallinfo2().hblkhd, before.hblkhd);
    EXPECT_LT(mallinfo2().fordblks, before.fordblks + megabyte) << "the heap keeps the freed block";
}

// The heaps the allocator keeps, as it describes them.
int heapCount()
{
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const std::string description(text, size);
    std::free(text);
    int count = 0;
    for (std::size_t at = description.find("<heap nr="); at != std::string::npos;
         at = description.find("<heap nr=", at + 1))
        ++count;
    return count;
}

// Six workers that allocate while all of them live would each get a heap of their own.
TEST(HeapPolicyTest, ThreadsAllocatingAtOnceShareTwoHeaps)
{
    platform::HeapPolicy::shareHeapsAmongThreads();
    constexpr int workers = 6;
    std::latch allAllocated(workers);
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i) {
        threads.emplace_back([&allAllocated] {
            auto block = std::make_unique<char[]>(64);
            std::memset(block.get(), 1, 64);
            allAllocated.arrive_and_wait();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(heapCount(), 2);
}

} // namespace
