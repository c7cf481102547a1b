#pragma once

#include "ViewKit/View.h"

#include <memory>

namespace viewkit {

// The rows of a lazy stack: `count` of them, row `i` named by `id(i)` (stable across
// updates, so a row keeps its state and element while it stays in view) and built by `row(i)`.
struct LazyRows {
    int count = 0;
    std::function<QString(int)> id;
    std::function<View(int)> row;
    // The length assumed for rows not measured yet.
    double estimatedLength = 44;
    // Whether a row, once built, stays built however far it is scrolled, with its state, its
    // fields and the keyboard's focus: for a few heavy rows (a page's sections), not a long list.
    bool keepsBuilt = false;
};

// A stack that builds, lays out and draws only the rows in and near the visible part of
// the scroll view around it (of the window, outside one), and those it keeps built; the
// others take their measured (or estimated) length. Rows are evaluated as bodies of their own.
View LazyVStack(double spacing, HorizontalAlignment alignment, LazyRows rows);
View LazyHStack(double spacing, VerticalAlignment alignment, LazyRows rows);

// One row per element of `items` (copied), identified by `id(item)`.
template <class Item, class IdFn, class BuildFn>
LazyRows lazyRows(std::vector<Item> items, IdFn id, BuildFn build)
{
    auto shared = std::make_shared<const std::vector<Item>>(std::move(items));
    return LazyRows {int(shared->size()), [shared, id](int i) { return QVariant(id((*shared)[i])).toString(); },
        [shared, build](int i) { return View(build((*shared)[i])); }};
}

class Element;

// Where the row `id` of the lazy stack `stack` lies (root coordinates), measured or estimated;
// none when the stack has no such row.
std::optional<QRectF> lazyRowFrame(const Element& stack, const QString& id);

} // namespace viewkit
