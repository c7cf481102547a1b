#include "ViewKit/BoxBlur.h"

#include "ViewKit/DrawingCaches.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace viewkit {

namespace {

// The mean of a window by a multiply: floor(sum × ⌈2³² / n⌉ / 2³²) is floor(sum / n) for
// sums of bytes over windows narrower than 4096 samples.
class Window {
public:
    explicit Window(int radius)
        : radius_(std::min(radius, maximumRadius))
        , reciprocal_(((std::uint64_t(1) << 32) + std::uint64_t(2 * radius_)) / std::uint64_t(2 * radius_ + 1))
    {
    }
    int radius() const { return radius_; }
    std::uint8_t mean(std::uint32_t sum) const { return std::uint8_t((sum * reciprocal_) >> 32); }

private:
    static constexpr int maximumRadius = 2047;
    int radius_;
    std::uint64_t reciprocal_;
};

// Running sums along each row; `line` keeps the row's samples while it is written over.
template <int C>
void blurRows(std::uint8_t* bits, std::ptrdiff_t stride, int width, int height, const Window& window,
    std::vector<std::uint8_t>& line)
{
    const int r = window.radius();
    line.resize(std::size_t(width) * C);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bits + y * stride;
        std::memcpy(line.data(), row, line.size());
        std::uint32_t sum[C] = {};
        for (int i = 0; i <= std::min(r, width - 1); ++i) {
            for (int c = 0; c < C; ++c) {
                sum[c] += line[std::size_t(i) * C + c];
            }
        }
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < C; ++c) {
                row[std::size_t(x) * C + c] = window.mean(sum[c]);
            }
            if (x - r >= 0) {
                for (int c = 0; c < C; ++c) {
                    sum[c] -= line[std::size_t(x - r) * C + c];
                }
            }
            if (x + r + 1 < width) {
                for (int c = 0; c < C; ++c) {
                    sum[c] += line[std::size_t(x + r + 1) * C + c];
                }
            }
        }
    }
}

// Running sums down every column at once, a row at a time, so that memory is read in order;
// `copy` keeps the picture while it is written over.
void blurColumns(std::uint8_t* bits, std::ptrdiff_t stride, std::size_t lineBytes, int height, const Window& window,
    std::vector<std::uint8_t>& copy, std::vector<std::uint32_t>& sums)
{
    const int r = window.radius();
    copy.resize(lineBytes * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(copy.data() + std::size_t(y) * lineBytes, bits + y * stride, lineBytes);
    }
    const auto source = [&](int y) { return copy.data() + std::size_t(y) * lineBytes; };
    sums.assign(lineBytes, 0);
    for (int y = 0; y <= std::min(r, height - 1); ++y) {
        const std::uint8_t* in = source(y);
        for (std::size_t i = 0; i < lineBytes; ++i) {
            sums[i] += in[i];
        }
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = bits + y * stride;
        for (std::size_t i = 0; i < lineBytes; ++i) {
            out[i] = window.mean(sums[i]);
        }
        if (y - r >= 0) {
            const std::uint8_t* in = source(y - r);
            for (std::size_t i = 0; i < lineBytes; ++i) {
                sums[i] -= in[i];
            }
        }
        if (y + r + 1 < height) {
            const std::uint8_t* in = source(y + r + 1);
            for (std::size_t i = 0; i < lineBytes; ++i) {
                sums[i] += in[i];
            }
        }
    }
}

// The samples from `first` up to `last` of a row that hold something: the row's bounds when it
// is empty (first == length). Read eight bytes at a time where the row is empty.
struct Occupied {
    std::size_t first;
    std::size_t last;
};

Occupied occupied(const std::uint8_t* row, std::size_t length)
{
    std::size_t first = 0;
    for (std::uint64_t word = 0; first + sizeof word <= length; first += sizeof word) {
        std::memcpy(&word, row + first, sizeof word);
        if (word != 0) {
            break;
        }
    }
    while (first < length && row[first] == 0) {
        ++first;
    }
    if (first == length) {
        return {length, length};
    }
    std::size_t last = length;
    while (row[last - 1] == 0) {
        --last;
    }
    return {first, last};
}

// The part of the picture a blur of `reach` samples can change: what holds something, grown by
// the reach and kept within the picture. Beyond it every sample is, and stays, transparent.
struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
};

Area changedBy(const std::uint8_t* bits, std::ptrdiff_t stride, int width, int height, int channels, int reach)
{
    const std::size_t lineBytes = std::size_t(width) * std::size_t(channels);
    std::size_t first = lineBytes;
    std::size_t last = 0;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const Occupied row = occupied(bits + y * stride, lineBytes);
        if (row.first == lineBytes) {
            continue;
        }
        first = std::min(first, row.first);
        last = std::max(last, row.last);
        top = top < 0 ? y : top;
        bottom = y + 1;
    }
    if (top < 0) {
        return {};
    }
    return {std::max(0, int(first) / channels - reach), std::max(0, top - reach),
        std::min(width, (int(last) + channels - 1) / channels + reach), std::min(height, bottom + reach)};
}

} // namespace

void boxBlur(std::uint8_t* bits, std::ptrdiff_t stride, int width, int height, int channels, int radius)
{
    if (radius <= 0 || width <= 0 || height <= 0) {
        return;
    }
    const Window window(radius);
    // Each of the three passes carries a sample one radius further, so only what holds something,
    // grown by three radii, is blurred: the margins of a layer, the rows above and below a thin
    // drawing, give the same pixels untouched.
    const Area area = changedBy(bits, stride, width, height, channels, 3 * window.radius());
    if (area.isEmpty()) {
        return;
    }
    bits += area.top * stride + std::ptrdiff_t(area.left) * channels;
    width = area.right - area.left;
    height = area.bottom - area.top;
    // Kept from blur to blur: a picture's worth of fresh memory costs more to map than to blur.
    struct Scratch {
        std::vector<std::uint8_t> copy;
        std::vector<std::uint32_t> sums;
        void clear() { *this = {}; }
    };
    thread_local DrawingCaches::Releasable<Scratch> kept;
    std::vector<std::uint8_t>& scratch = kept->copy;
    std::vector<std::uint32_t>& sums = kept->sums;
    for (int pass = 0; pass < 3; ++pass) {
        if (channels == 4) {
            blurRows<4>(bits, stride, width, height, window, scratch);
        } else {
            blurRows<1>(bits, stride, width, height, window, scratch);
        }
        blurColumns(bits, stride, std::size_t(width) * std::size_t(channels), height, window, scratch, sums);
    }
}

} // namespace viewkit
