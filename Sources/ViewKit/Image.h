#pragma once

#include "ViewKit/View.h"

#include <QFont>
#include <QImage>

namespace viewkit {

enum class ContentMode { fit, fill };

// A symbol by name (drawn in the environment's font size and foreground style) or a
// bitmap. Bitmaps show at their own size unless made resizable.
class Image : public View {
public:
    explicit Image(QImage image);
    static Image file(const QString& path);
    static Image system(const QString& symbolName);

    enum class Resizing { stretch, tile };
    Image resizable(Resizing mode = Resizing::stretch) const;
    Image aspectRatio(ContentMode mode) const;
    Image scaledToFit() const { return aspectRatio(ContentMode::fit); }
    Image scaledToFill() const { return aspectRatio(ContentMode::fill); }
    Image interpolation(bool smooth) const;

    struct Content {
        QImage bitmap;
        QString symbol;
        bool resizable = false;
        Resizing resizing = Resizing::stretch;
        std::optional<ContentMode> contentMode;
        bool smooth = true;
    };

private:
    explicit Image(Content content);
    Content content_;
};

// The symbols' font for a symbol `pixelSize` points high.
QFont symbolFont(int pixelSize);
// Draws a symbol centred in `box`, its glyph as tall as the box; an unknown name draws a
// neutral placeholder and is logged once.
void paintSymbol(QPainter& painter, const QString& name, const QRectF& box, const QBrush& brush);

} // namespace viewkit
