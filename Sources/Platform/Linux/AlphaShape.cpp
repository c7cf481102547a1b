#include "Platform/Linux/AlphaShape.h"

#include <QImage>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Pixels this opaque or more count as drawn; fainter ones (soft shadows, the outer edge of
// smoothed outlines) would come out dark without a compositor to blend them.
constexpr int drawnAlpha = 128;
// So a pixel is drawn exactly when the top bit of its alpha, the pixel's top bit, is set.
static_assert(drawnAlpha == 0x80);

bool isDrawn(QRgb pixel)
{
    return qAlpha(pixel) >= drawnAlpha;
}

// The first column from `x` on (before `to`) whose pixel is drawn, or is not, as `drawn` says.
int nextWhere(const QRgb* pixels, int x, int to, bool drawn)
{
#ifdef __SSE2__
    // Most of a frame is long runs of one kind: four pixels at a time skip them, their top bits
    // read as the signs of four floats.
    const int skipped = drawn ? 0 : 0xF;
    while (x + 4 <= to
        && _mm_movemask_ps(_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x)))) == skipped)
        x += 4;
#endif
    while (x < to && isDrawn(pixels[x]) != drawn)
        ++x;
    return x;
}

} // namespace

void AlphaShape::scan(const QImage& image, int y, int from, int to, Spans& spans)
{
    spans.clear();
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = nextWhere(pixels, from, to, true); x < to;) {
        const int end = nextWhere(pixels, x, to, false);
        spans.emplace_back(x, end);
        x = nextWhere(pixels, end, to, true);
    }
}

bool AlphaShape::sameWithin(const Spans& part, const Spans& row, int from, int to)
{
    auto next = part.begin();
    for (const auto& [start, end] : row) {
        if (start >= to || end <= from)
            continue;
        if (next == part.end() || *next != std::pair(std::max(start, from), std::min(end, to)))
            return false;
        ++next;
    }
    return next == part.end();
}

bool AlphaShape::update(const QImage& image, const QRect& area)
{
    const bool whole = image.size() != m_size;
    if (whole) {
        m_size = image.size();
        m_rows.assign(std::size_t(m_size.height()), {});
    }
    const QRect read = whole ? QRect(QPoint(0, 0), m_size) : area & QRect(QPoint(0, 0), m_size);
    if (read.isEmpty())
        return whole;
    // The rows are read as 32-bit pixels with their alpha in the top byte.
    const QImage::Format format = image.format();
    const bool direct = format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32
        || format == QImage::Format_RGB32;
    const QImage band = direct
        ? image
        : image.copy(0, read.top(), m_size.width(), read.height()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int offset = direct ? 0 : read.top();
    const int from = read.left();
    const int to = read.right() + 1;
    // An area as wide as the window reads whole rows: what it finds is the row.
    const bool wholeRows = from == 0 && to == m_size.width();
    bool changed = whole;
    for (int y = read.top(); y <= read.bottom(); ++y) {
        auto& row = m_rows[std::size_t(y)];
        scan(band, y - offset, from, to, m_part);
        // Pixels beside the area were not drawn again: a row whose runs inside it stayed is as it was.
        if (!whole && sameWithin(m_part, row, from, to))
            continue;
        if (wholeRows)
            row.swap(m_part);
        else
            scan(band, y - offset, 0, m_size.width(), row);
        changed = true;
    }
    if (!changed)
        return false;
    // Rows alike in a run make one band.
    m_rectangles.clear();
    for (int y = 0; y < m_size.height();) {
        int end = y + 1;
        while (end < m_size.height() && m_rows[std::size_t(end)] == m_rows[std::size_t(y)])
            ++end;
        for (const auto& [start, stop] : m_rows[std::size_t(y)])
            m_rectangles.emplace_back(start, y, stop - start, end - y);
        y = end;
    }
    return true;
}

void AlphaShape::clear()
{
    m_size = QSize();
    m_rows.clear();
    m_rectangles.clear();
}

} // namespace platform
