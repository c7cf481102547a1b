#pragma once

#include "OstrelCore/Scripts/WordFlowGeometry.h"
#include "ViewKit/Layout.h"

#include <span>

namespace ostrel {

// Sets a script's words like running text: one child per word, wrapped greedily at the offered
// width, with a new line and an extra gap at every child marked `StartsParagraph`. Keeps nothing
// between calls: every sizing and placement measures the children again.
struct WordFlow : viewkit::LayoutBase<WordFlow> {
    double lineSpacing = 0;
    double wordSpacing = 0;
    double paragraphSpacing = 0;

    WordFlow(double lineSpacing, double wordSpacing, double paragraphSpacing);

    // Every child at its ideal size, wrapped in `width`.
    WordFlowGeometry::Placement layout(double width, std::span<const viewkit::LayoutSubview> subviews) const;

    // The offered width (600 when it is left open) and the height the words need in it.
    QSizeF sizeThatFits(
        const viewkit::ProposedSize& proposal, std::span<const viewkit::LayoutSubview> subviews) const override;
    void placeSubviews(const QRectF& bounds, const viewkit::ProposedSize& proposal,
        std::span<const viewkit::LayoutSubview> subviews) const override;
};

} // namespace ostrel
