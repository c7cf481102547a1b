#include "Platform/Linux/HeapPolicy.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <memory>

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

} // namespace
