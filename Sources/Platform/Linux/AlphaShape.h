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
    // Reads `area` of `image` again, the part drawn again: a row is read whole only where what is
    // drawn there changed. A first image, or one of another size, is read whole. True when the
    // region changed.
    bool update(const QImage& image, const QRect& area);
    // Forgets the drawing: the next image is read whole.
    void clear();

    QSize size() const { return m_size; }
    const std::vector<QRect>& rectangles() const { return m_rectangles; }

private:
    using Spans = std::vector<std::pair<int, int>>; // [start, end) of each opaque run
    // The opaque runs of row `y` between the columns `from` and `to`, into `spans`.
    static void scan(const QImage& image, int y, int from, int to, Spans& spans);
    // Whether `part` holds the runs of `row` cut to the columns from `from` to `to`.
    static bool sameWithin(const Spans& part, const Spans& row, int from, int to);

    QSize m_size;
    std::vector<Spans> m_rows;
    // The runs just read of a part of a row, kept to reuse its storage.
    Spans m_part;
    std::vector<QRect> m_rectangles;
};

} // namespace platform
