#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <optional>

namespace ostrel {

// An application's icon from the icon store (AppIconStoreKey), or while none is known a tile with
// the name's first letter on a colour picked by the name.
struct AppIconTile {
    QString appName;
    std::optional<QString> bundlePath;
    double size = 28;

    static viewkit::Color color(const QString& name);

    viewkit::View body() const;
};

} // namespace ostrel
