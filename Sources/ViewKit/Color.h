#pragma once

#include <QColor>
#include <cstdint>

namespace viewkit {

enum class ColorScheme { light, dark };

// A colour that may take a different value in each colour scheme; it is resolved against
// the scheme of the subtree it is drawn in, so one value serves both appearances.
class Color {
public:
    Color() = default;
    Color(QColor c)
        : light_(c)
        , dark_(c)
    {
    }
    Color(Qt::GlobalColor c)
        : Color(QColor(c))
    {
    }

    // 0xRRGGBB, opaque sRGB; bits above 23 are ignored.
    static Color rgb(std::uint32_t hex, double alpha = 1.0);
    static Color dynamic(QColor light, QColor dark);

    static Color white() { return QColor(255, 255, 255); }
    static Color black() { return QColor(0, 0, 0); }
    static Color clear() { return QColor(0, 0, 0, 0); }
    static Color red() { return rgb(0xFF3B30); }
    static Color gray() { return rgb(0x8E8E93); }

    Color opacity(double factor) const;
    QColor resolve(ColorScheme scheme) const { return scheme == ColorScheme::dark ? dark_ : light_; }

    bool operator==(const Color&) const = default;

private:
    Color(QColor light, QColor dark)
        : light_(light)
        , dark_(dark)
    {
    }
    QColor light_ = QColor(0, 0, 0, 0);
    QColor dark_ = QColor(0, 0, 0, 0);
};

} // namespace viewkit
