#include "Platform/Linux/AlphaShape.h"

#include <QImage>

#include <algorithm>

namespace platform {

namespace {

// Pixels this opaque or more count as drawn; fainter ones (soft shadows, the outer edge of
// smoothed outlines) would come out dark without a compositor to blend them.
constexpr int drawnAlpha = 128;

} // namespace

AlphaShape::Spans AlphaShape::scan(const QImage& image, int y, int from, int to)
{
    Spans spans;
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = from; x < to;) {
        while (x < to && qAlpha(pixels[x]) < drawnAlpha)
            ++x;
        const int start = x;
        while (x < to && qAlpha(pixels[x]) >= drawnAlpha)
            ++x;
        if (x > start)
            spans.emplace_back(start, x);
    }
    return spans;
}

AlphaShape::Spans AlphaShape::within(const Spans& row, int from, int to)
{
    Spans cut;
    for (const auto& [start, end] : row) {
        if (start < to && end > from)
            cut.emplace_back(std::max(start, from), std::min(end, to));
    }
    return cut;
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
    bool changed = whole;
    for (int y = read.top(); y <= read.bottom(); ++y) {
        auto& row = m_rows[std::size_t(y)];
        // Pixels beside the area were not drawn again: a row whose runs inside it stayed is as it was.
        if (!whole && scan(band, y - offset, from, to) == within(row, from, to))
            continue;
        row = scan(band, y - offset, 0, m_size.width());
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
