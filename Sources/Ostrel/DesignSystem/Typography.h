#pragma once

#include "ViewKit/Font.h"

#include <QString>

#include <optional>

namespace ostrel {

// The brand family when the process can find it, else ViewKit's system font, in four text sizes.
// Each value is worked out once, on first use (after the application object exists).
struct Typography {
    static const std::optional<QString>& brandFamily();
    static const viewkit::Font& body(); // 15, regular
    static const viewkit::Font& bodyMedium(); // 15, medium
    static const viewkit::Font& callout(); // 13, regular
    static const viewkit::Font& caption(); // 12, regular

    // The first of "Uncut Sans", "UncutSans-Regular", "UncutSans" among `available` families.
    static std::optional<QString> brandFamily(const QStringList& available);
    static viewkit::Font font(const std::optional<QString>& family, double size, viewkit::Font::Weight weight);
};

} // namespace ostrel
