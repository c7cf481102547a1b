#pragma once

#include <QRectF>
#include <functional>
#include <vector>

namespace viewkit {

class Element;

// The views Tab and Shift+Tab move through, in reading order: lines from top to bottom,
// and along each line from left to right.
class FocusChain {
public:
    // The elements of `root`'s tree that `takesFocus`, in reading order (an element that
    // takes focus is one stop: nothing inside it is looked at).
    static std::vector<const Element*> of(const Element& root, const std::function<bool(const Element&)>& takesFocus);
    // The reading order of `frames`, as indices into it. Frames whose vertical extents
    // overlap a line's first frame around its middle share that line.
    static std::vector<std::size_t> readingOrder(const std::vector<QRectF>& frames);
    // The stop after (or before) `current`, wrapping around; the first (or last) stop when
    // `current` is none of them. Null for an empty chain.
    static const Element* step(const std::vector<const Element*>& chain, const Element* current, bool forward);
};

} // namespace viewkit
