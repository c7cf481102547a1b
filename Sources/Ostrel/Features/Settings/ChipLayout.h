#pragma once

#include "ViewKit/Layout.h"

namespace ostrel {

// Chips in lines from left to right, wrapping when the next one would pass the width; the lines
// are top-aligned, each below the tallest chip of the one before. A chip wider than the width
// keeps a line of its own at full size. Keeps nothing between calls.
struct ChipLayout : viewkit::LayoutBase<ChipLayout> {
    // Between chips on a line and between lines.
    double spacing = 0;

    explicit ChipLayout(double spacing);

    // The whole offered width (500 when it is left open) by the height the chips need in it.
    QSizeF sizeThatFits(
        const viewkit::ProposedSize& proposal, std::span<const viewkit::LayoutSubview> subviews) const override;
    void placeSubviews(const QRectF& bounds, const viewkit::ProposedSize& proposal,
        std::span<const viewkit::LayoutSubview> subviews) const override;

private:
    struct Placed;
    Placed layout(double width, std::span<const viewkit::LayoutSubview> subviews) const;
};

} // namespace ostrel
