#include "Ostrel/Features/Prompter/WordFlow.h"

#include "Ostrel/Features/Prompter/StartsParagraph.h"

namespace ostrel {

WordFlow::WordFlow(double lineSpacing, double wordSpacing, double paragraphSpacing)
    : lineSpacing(lineSpacing)
    , wordSpacing(wordSpacing)
    , paragraphSpacing(paragraphSpacing)
{
}

WordFlowGeometry::Placement WordFlow::layout(double width, std::span<const viewkit::LayoutSubview> subviews) const
{
    QList<WordFlowGeometry::Word> words;
    words.reserve(qsizetype(subviews.size()));
    for (const viewkit::LayoutSubview& subview : subviews)
        words.append({subview.sizeThatFits({}), subview.value<StartsParagraph>()});
    return WordFlowGeometry {lineSpacing, wordSpacing, paragraphSpacing}.place(width, words);
}

QSizeF WordFlow::sizeThatFits(
    const viewkit::ProposedSize& proposal, std::span<const viewkit::LayoutSubview> subviews) const
{
    const double width = proposal.width.value_or(600);
    return QSizeF(width, layout(width, subviews).height);
}

void WordFlow::placeSubviews(
    const QRectF& bounds, const viewkit::ProposedSize&, std::span<const viewkit::LayoutSubview> subviews) const
{
    const WordFlowGeometry::Placement placement = layout(bounds.width(), subviews);
    for (std::size_t i = 0; i < subviews.size(); ++i)
        subviews[i].place(bounds.topLeft() + placement.positions[qsizetype(i)], viewkit::UnitPoint::topLeading, {});
}

} // namespace ostrel
