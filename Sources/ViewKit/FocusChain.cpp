#include "ViewKit/FocusChain.h"

#include "ViewKit/Element.h"

#include <algorithm>
#include <numeric>

namespace viewkit {

namespace {

void collect(const Element& e, const std::function<bool(const Element&)>& takesFocus, std::vector<const Element*>& out)
{
    if (takesFocus(e)) {
        out.push_back(&e);
        return;
    }
    for (const auto& child : e.children()) {
        collect(*child, takesFocus, out);
    }
}

} // namespace

std::vector<const Element*> FocusChain::of(const Element& root, const std::function<bool(const Element&)>& takesFocus)
{
    std::vector<const Element*> found;
    collect(root, takesFocus, found);
    std::vector<QRectF> frames;
    frames.reserve(found.size());
    for (const Element* e : found) {
        frames.push_back(e->frame());
    }
    std::vector<const Element*> chain;
    chain.reserve(found.size());
    for (std::size_t i : readingOrder(frames)) {
        chain.push_back(found[i]);
    }
    return chain;
}

std::vector<std::size_t> FocusChain::readingOrder(const std::vector<QRectF>& frames)
{
    std::vector<std::size_t> byTop(frames.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t(0));
    // Stable: frames at the same place keep the order of the tree.
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
        return frames[a].top() != frames[b].top() ? frames[a].top() < frames[b].top()
                                                  : frames[a].left() < frames[b].left();
    });
    std::vector<std::size_t> order;
    std::vector<bool> placed(frames.size(), false);
    for (std::size_t first : byTop) {
        if (placed[first]) {
            continue;
        }
        // A line: the first frame left unplaced and every later one level with it. A short
        // frame beside a tall one is level with it when either's middle lies in the other.
        const QRectF& head = frames[first];
        std::vector<std::size_t> line;
        for (std::size_t i : byTop) {
            const QRectF& f = frames[i];
            const bool level = (f.center().y() >= head.top() && f.center().y() <= head.bottom())
                || (head.center().y() >= f.top() && head.center().y() <= f.bottom());
            if (!placed[i] && level) {
                line.push_back(i);
                placed[i] = true;
            }
        }
        std::stable_sort(line.begin(), line.end(),
            [&](std::size_t a, std::size_t b) { return frames[a].left() < frames[b].left(); });
        order.insert(order.end(), line.begin(), line.end());
    }
    return order;
}

const Element* FocusChain::step(const std::vector<const Element*>& chain, const Element* current, bool forward)
{
    if (chain.empty()) {
        return nullptr;
    }
    const auto it = std::find(chain.begin(), chain.end(), current);
    if (it == chain.end()) {
        return forward ? chain.front() : chain.back();
    }
    const std::size_t n = chain.size();
    const std::size_t i = std::size_t(it - chain.begin());
    return chain[forward ? (i + 1) % n : (i + n - 1) % n];
}

} // namespace viewkit
