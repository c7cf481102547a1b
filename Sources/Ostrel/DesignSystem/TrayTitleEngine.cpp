#include "Ostrel/DesignSystem/TrayTitleEngine.h"

#include "Ostrel/DesignSystem/TrayGlyph.h"

#include <QPainter>

#include <algorithm>

namespace ostrel {

TrayTitleEngine::TrayTitleEngine(QString title)
    : m_title(std::move(title))
{
}

void TrayTitleEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    const QSize side = actualSize(rect.size(), mode, state);
    const QRect square(
        rect.topLeft() + QPoint((rect.width() - side.width()) / 2, (rect.height() - side.height()) / 2), side);
    painter->drawPixmap(square, pixmap(side * ratio, mode, state));
}

QPixmap TrayTitleEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const int side = actualSize(size, mode, state).width();
    if (const auto drawn = m_drawn.constFind(side); drawn != m_drawn.constEnd())
        return *drawn;
    const QPixmap drawn = QPixmap::fromImage(TrayGlyph::drawTitle(m_title, side));
    m_drawn.insert(side, drawn);
    return drawn;
}

QSize TrayTitleEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const int side = std::max(1, std::min(size.width(), size.height()));
    return {side, side};
}

QList<QSize> TrayTitleEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const int side : TrayGlyph::sides)
        sizes.append(QSize(side, side));
    return sizes;
}

QIconEngine* TrayTitleEngine::clone() const
{
    return new TrayTitleEngine(*this);
}

QString TrayTitleEngine::key() const
{
    return QStringLiteral("TrayTitleEngine");
}

} // namespace ostrel
