#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace viewkit {

// A text font by size, weight and design; resolved to a real QFont from the fonts we ship
// with (Inter for the default design, Quicksand for rounded, DejaVu Sans Mono for monospaced).
struct Font {
    enum class Weight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
    enum class Design { standard, rounded, monospaced };

    double size = 13;
    Weight weight = Weight::regular;
    Design design = Design::standard;
    bool monospacedDigits = false; // digits laid out in equal cells of this face (see TextLayout)
    std::optional<QString> family; // a named family, falling back to the design's family

    static Font system(double size, Weight weight = Weight::regular, Design design = Design::standard)
    {
        return Font {size, weight, design, false, std::nullopt};
    }
    static Font custom(const QString& family, double size)
    {
        return Font {size, Weight::regular, Design::standard, false, family};
    }

    Font withWeight(Weight w) const
    {
        auto f = *this;
        f.weight = w;
        return f;
    }
    Font monospacedDigit() const
    {
        auto f = *this;
        f.monospacedDigits = true;
        return f;
    }
    Font scaled(double factor) const
    {
        auto f = *this;
        f.size *= factor;
        return f;
    }

    QFont toQFont() const;
    bool operator==(const Font&) const = default;

    // Registers the fonts above with Qt once; safe to call repeatedly.
    static void registerFonts();
};

} // namespace viewkit
