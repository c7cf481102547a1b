#include "Ostrel/Features/Settings/ChipLayout.h"

#include "OstrelCore/Scripts/WordFlowGeometry.h"

namespace ostrel {

using namespace viewkit;

struct ChipLayout::Placed {
    QList<QSizeF> sizes;
    WordFlowGeometry::Placement placement;
};

ChipLayout::ChipLayout(double spacing)
    : spacing(spacing)
{
}

// Chips flow like words without paragraphs, with one spacing across and down.
ChipLayout::Placed ChipLayout::layout(double width, std::span<const LayoutSubview> subviews) const
{
    Placed placed;
    QList<WordFlowGeometry::Word> words;
    for (const LayoutSubview& subview : subviews) {
        placed.sizes.append(subview.sizeThatFits({}));
        words.append({placed.sizes.last(), false});
    }
    placed.placement = WordFlowGeometry {spacing, spacing, 0}.place(width, words);
    return placed;
}

QSizeF ChipLayout::sizeThatFits(const ProposedSize& proposal, std::span<const LayoutSubview> subviews) const
{
    const double width = proposal.width.value_or(500);
    return QSizeF(width, layout(width, subviews).placement.height);
}

void ChipLayout::placeSubviews(const QRectF& bounds, const ProposedSize&, std::span<const LayoutSubview> subviews) const
{
    const Placed placed = layout(bounds.width(), subviews);
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        const QSizeF size = placed.sizes[qsizetype(i)];
        subviews[i].place(bounds.topLeft() + placed.placement.positions[qsizetype(i)], UnitPoint::topLeading,
            ProposedSize {size.width(), size.height()});
    }
}

} // namespace ostrel
