#include "ViewKit/Element.h"
#include "ViewKit/Image.h"
#include "ViewKit/View.h"

#include <QPainter>

namespace viewkit {

namespace {

class CanvasNode final : public Node {
public:
    explicit CanvasNode(std::function<void(CanvasContext&)> draw)
        : draw_(std::move(draw))
    {
    }
    QSizeF sizeThatFits(Element&, const ProposedSize& p) const override
    {
        const auto take = [](std::optional<double> v) { return v && !std::isinf(*v) ? *v : 10.0; };
        return {take(p.width), take(p.height)};
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        painter.save();
        painter.translate(self.frame().topLeft());
        painter.setRenderHint(QPainter::Antialiasing);
        CanvasContext context {painter, self.frame().size(), self.environment(), self.frame().topLeft()};
        draw_(context);
        painter.restore();
    }
    QString kind() const override { return QStringLiteral("Canvas"); }

private:
    std::function<void(CanvasContext&)> draw_;
};

} // namespace

View Canvas(std::function<void(CanvasContext&)> draw)
{
    return View(std::make_shared<const CanvasNode>(std::move(draw)));
}

void CanvasContext::drawText(const QString& text, QPointF topLeft, const Font& font, Color color) const
{
    painter.save();
    const QFont qfont = font.toQFont();
    painter.setFont(qfont);
    painter.setPen(color.resolve(environment.colorScheme));
    painter.drawText(topLeft + QPointF(0, QFontMetricsF(qfont).ascent()), text);
    painter.restore();
}

void CanvasContext::drawSymbol(const QString& name, QPointF center, double size, Color color, Font::Weight) const
{
    const double side = size * 1.2;
    paintSymbol(painter, name, QRectF(center.x() - side / 2, center.y() - side / 2, side, side),
        QBrush(color.resolve(environment.colorScheme)));
}

} // namespace viewkit
