#include "Ostrel/Features/Mascot/MascotBubbleView.h"

#include "Ostrel/DesignSystem/AccentColor.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

const Color titleInk = Color::rgb(0x1D1D1F);
const Color detailInk = Color::rgb(0x6E6E73);

// `view` with `shape` over its frame reported as part of the bubble's outline.
View takingClicks(const View& view, const Shape& shape)
{
    return view.background(GeometryReader([shape](const GeometryProxy& proxy) {
        return EmptyView().preference<BubbleOutline>(shape.path(proxy.frame()));
    }));
}

View chip(const MascotBubble::Chip& chip, const std::function<void(const QString&)>& choose)
{
    const Color fill = chip.primary ? color(environmentValue<AccentColorKey>()) : titleInk;
    const Shape shape = RoundedRectangle(5, RoundedCornerStyle::continuous);
    const View label = takingClicks(Text(chip.title)
                                        .font(Font::system(13, Font::Weight::semibold))
                                        .foregroundColor(Color::white())
                                        .lineLimit(1)
                                        .fixedSize()
                                        .padding(Edge::horizontal, 12)
                                        .padding(Edge::vertical, 7)
                                        .background(shape.fill(fill)),
        shape)
                           .shadow(Color::black().opacity(0.2), 4, 0, 2);
    const QString id = chip.id;
    return Button(label, [choose, id] {
        choose(id);
    }).buttonStyle([](const ButtonStyleConfiguration& c) {
          return c.label;
      }).id(id);
}

} // namespace

QPainterPath BubbleShape::path(const QRectF& r)
{
    const QPainterPath card = RoundedRectangle(16, Continuous).path(r);
    QPainterPath tail(QPointF(r.left() + 1, r.top() + 14));
    tail.lineTo(r.left() - 8, r.top() + 10);
    tail.lineTo(r.left() + 1, r.top() + 24);
    tail.closeSubpath();
    return card.united(tail);
}

Shape BubbleShape::shape() const
{
    return Path(&BubbleShape::path);
}

View MascotBubbleView::body() const
{
    const Font titleFont = Font::system(14, Font::Weight::semibold);
    const Font detailFont = Font::system(12);
    ViewList lines {Text(bubble.title).font(titleFont).foregroundColor(titleInk).fixedSize(false, true)};
    if (bubble.detail)
        lines.push_back(Text(*bubble.detail).font(detailFont).foregroundColor(detailInk).fixedSize(false, true));
    // The bubble takes its own size, so its lines are given the width they need up to the card's
    // 300 points (less the padding), beyond which they wrap.
    double widest = QFontMetricsF(titleFont.toQFont()).horizontalAdvance(bubble.title);
    if (bubble.detail)
        widest = std::max(widest, QFontMetricsF(detailFont.toQFont()).horizontalAdvance(*bubble.detail));
    const Shape shape = BubbleShape().shape();
    const View card
        = takingClicks(VStack(HorizontalAlignment::leading, 3, std::move(lines))
                           .frame(std::ceil(std::min(widest + 1, 300.0 - 28)), std::nullopt, Alignment::leading)
                           .padding(EdgeInsets {11, 14, 11, 14})
                           .background(shape.fill(Color::white()).shadow(Color::black().opacity(0.22), 10, 0, 4)),
            shape);
    ViewList column {card};
    if (!bubble.chips.isEmpty()) {
        ViewList chips;
        for (const MascotBubble::Chip& c : bubble.chips)
            chips.push_back(chip(c, choose));
        column.push_back(HStack(6, VerticalAlignment::center, std::move(chips)).padding(Edge::leading, 10));
    }
    return VStack(HorizontalAlignment::leading, 8, std::move(column))
        .padding(Edge::leading, 8)
        .padding(EdgeInsets {10, 10, 18, 10})
        .fixedSize();
}

} // namespace ostrel
