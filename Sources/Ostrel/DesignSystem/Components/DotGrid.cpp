#include "Ostrel/DesignSystem/Components/DotGrid.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "ViewKit/Shape.h"
#include "ViewKit/SmallFill.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

QPainterPath roundedCell(const QRectF& rect, double radius)
{
    return RoundedRectangle(radius, Continuous).path(rect);
}

} // namespace

double DotGrid::width() const
{
    return columns > 0 ? (cellWidth.value_or(dot) + gap) * columns - gap : 0;
}

double DotGrid::height() const
{
    return rows > 0 ? (dot + gap) * rows - gap : 0;
}

std::optional<DotGrid::Cell> DotGrid::cellAt(QPointF point) const
{
    if (point.x() < 0 || point.y() < 0)
        return std::nullopt;
    const int column = int(point.x() / (cellWidth.value_or(dot) + gap));
    const int row = int(point.y() / (dot + gap));
    if (column >= columns || row >= rows)
        return std::nullopt;
    return Cell {column, row};
}

bool DotGrid::isHighlighted(int column, int row) const
{
    if (highlighted && highlighted->column == column && (highlighted->row == row || highlighted->row < 0))
        return true;
    return highlightedColumns && highlightedColumns->contains(column);
}

Color DotGrid::fill(std::optional<double> v) const
{
    if (!v)
        return Palette::notchInk.opacity(0.05);
    if (*v <= 0.001)
        return Palette::notchInk.opacity(0.1);
    return tint.opacity(0.35 + 0.65 * std::min(*v, 1.0));
}

View DotGrid::body() const
{
    const double cw = cellWidth.value_or(dot);
    const double radius = std::min(dot, cw) * 0.3;
    DotGrid grid = *this;
    return Canvas([grid, cw, radius](CanvasContext& context) {
        const ColorScheme scheme = context.environment.colorScheme;
        QPainter& painter = context.painter;
        painter.setPen(Qt::NoPen);
        // One outline for every dot, moved into each cell: its pixels are kept and copied.
        const QPainterPath dot = roundedCell(QRectF(0, 0, cw, grid.dot), radius);
        const QTransform base = painter.worldTransform();
        for (int column = 0; column < grid.columns; ++column) {
            for (int row = 0; row < grid.rows; ++row) {
                const QPointF corner(column * (cw + grid.gap), row * (grid.dot + grid.gap));
                const QColor fill = grid.fill(grid.value(column, row)).resolve(scheme);
                painter.setWorldTransform(QTransform::fromTranslate(corner.x(), corner.y()) * base);
                if (!fillSmall(painter, dot, fill))
                    painter.fillPath(dot, fill);
                painter.setWorldTransform(base);
                if (grid.isHighlighted(column, row)) {
                    const QRectF cell(corner, QSizeF(cw, grid.dot));
                    painter.strokePath(roundedCell(cell.adjusted(-1, -1, 1, 1), radius + 1),
                        QPen(Palette::notchInk.opacity(0.85).resolve(scheme), 1));
                }
            }
        }
    })
        .frame(width(), height())
        .contentShape(Rectangle())
        .onContinuousHover(
            [grid](std::optional<QPointF> point) { grid.onHover(point ? grid.cellAt(*point) : std::nullopt); });
}

} // namespace ostrel
