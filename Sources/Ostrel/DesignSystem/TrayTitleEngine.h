#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <QString>

namespace ostrel {

// A title drawn as an icon at each size when first asked for: a tray asks for the one size it
// shows, so a title that changes costs one small drawing.
class TrayTitleEngine final : public QIconEngine {
public:
    explicit TrayTitleEngine(QString title);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QString m_title;
    // By side in device pixels.
    QHash<int, QPixmap> m_drawn;
};

} // namespace ostrel
