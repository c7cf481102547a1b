#include "Platform/Linux/AlphaShape.h"

#include <QImage>

#include <algorithm>

namespace platform {

namespace {

// Pixels this opaque or more count as drawn; fainter ones (soft shadows, the outer edge of
// smoothed outlines) would come out dark without a compositor to blend them.
constexpr int drawnAlpha = 128;

} // namespace

AlphaShape::Spans AlphaShape::scan(const QImage& image, int y)
{
    Spans spans;
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    for (int x = 0; x < width;) {
        while (x < width && qAlpha(pixels[x]) < drawnAlpha)
            ++x;
        const int start = x;
        while (x < width && qAlpha(pixels[x]) >= drawnAlpha)
            ++x;
        if (x > start)
            spans.emplace_back(start, x);
    }
    return spans;
}

bool AlphaShape::update(const QImage& image, int top, int bottom)
{
    const bool whole = image.size() != m_size;
    if (whole) {
        m_size = image.size();
        m_rows.assign(std::size_t(m_size.height()), {});
        top = 0;
        bottom = m_size.height();
    }
    top = std::clamp(top, 0, m_size.height());
    bottom = std::clamp(bottom, top, m_size.height());
    // The rows are read as 32-bit pixels with their alpha in the top byte.
    const QImage::Format format = image.format();
    const bool direct = format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32
        || format == QImage::Format_RGB32;
    const QImage band = direct
        ? image
        : image.copy(0, top, m_size.width(), bottom - top).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int offset = direct ? 0 : top;
    bool changed = whole;
    for (int y = top; y < bottom; ++y) {
        Spans spans = scan(band, y - offset);
        if (spans != m_rows[std::size_t(y)]) {
            m_rows[std::size_t(y)] = std::move(spans);
            changed = true;
        }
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
