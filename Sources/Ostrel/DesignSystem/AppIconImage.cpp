#include "Ostrel/DesignSystem/AppIconImage.h"

#include "Ostrel/DesignSystem/AccentColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ostrel {

namespace {

// An ember tile with the notch at its top edge and a resting line under it: the panel the
// application lives in. Drawn at the side it is shown at, which also spares the start-up scaling
// down a large image.
QImage drawIcon(int side)
{
    const double s = side;
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF tile(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    const QColor ember = color(AccentColor::ember).resolve(viewkit::ColorScheme::light);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, ember.lighter(118));
    fill.setColorAt(1, ember.darker(125));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, s * 0.22, s * 0.22);

    // The notch hangs from the tile's top edge, rounded only below.
    const QRectF notch(s * 0.30, tile.top(), s * 0.40, s * 0.15);
    const double r = notch.height() * 0.5;
    QPainterPath path(notch.topLeft());
    path.lineTo(notch.topRight());
    path.lineTo(notch.right(), notch.bottom() - r);
    path.arcTo(QRectF(notch.right() - 2 * r, notch.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(notch.left() + r, notch.bottom());
    path.arcTo(QRectF(notch.left(), notch.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.closeSubpath();
    painter.setBrush(QColor(0x14, 0x14, 0x16));
    painter.drawPath(path);

    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(QRectF(s * 0.34, s * 0.62, s * 0.32, s * 0.07), s * 0.035, s * 0.035);
    return icon;
}

} // namespace

const QImage& AppIconImage::image()
{
    static const QImage icon = drawIcon(side);
    return icon;
}

QIcon AppIconImage::windowIcon()
{
    QIcon icon;
    for (const int windowSide : windowIconSides)
        icon.addPixmap(QPixmap::fromImage(drawIcon(windowSide)));
    return icon;
}

} // namespace ostrel
