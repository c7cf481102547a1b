#pragma once

#include <cstdint>
#include <cstddef>

namespace viewkit {

// A blur as three box passes along the rows, then the columns, three times over (a close
// Gaussian of deviation `radius`), of samples of `channels` interleaved bytes (4: a
// premultiplied ARGB picture, 1: a coverage plane), `stride` bytes from row to row. Each
// sample becomes the mean of the 2 × radius + 1 samples around it, with what lies outside
// counting as transparent.
void boxBlur(std::uint8_t* bits, std::ptrdiff_t stride, int width, int height, int channels, int radius);

} // namespace viewkit
