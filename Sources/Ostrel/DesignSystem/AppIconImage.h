#pragma once

#include <QImage>

namespace ostrel {

// The application's own icon as an image (the hero card shows it), taken once from the
// application object's window icon.
struct AppIconImage {
    static const QImage& image();
};

} // namespace ostrel
