#pragma once

#include <QRect>
#include <QSize>

#include <utility>
#include <vector>

class QImage;

namespace platform {

// The part of a translucent window's drawing that covers what lies beneath (at least half
// opaque), kept row by row as parts of the drawing change, as the rectangles of an X Shape region:
// bands from top to bottom, each from left to right.
class AlphaShape {
public:
    // Reads the rows from `top` up to `bottom` of `image` again; a first image, or one of another
    // size, is read whole. True when the region changed.
    bool update(const QImage& image, int top, int bottom);
    // Forgets the drawing: the next image is read whole.
    void clear();

    QSize size() const { return m_size; }
    const std::vector<QRect>& rectangles() const { return m_rectangles; }

private:
    using Spans = std::vector<std::pair<int, int>>; // [start, end) of each opaque run
    static Spans scan(const QImage& image, int y);

    QSize m_size;
    std::vector<Spans> m_rows;
    std::vector<QRect> m_rectangles;
};

} // namespace platform
