#pragma once

#include <QImage>

namespace ostrel {

// The application's own icon as an image: the hero cards and the sidebar show it, and the
// application gives it to its windows. Drawn once, so no image file has to travel with the program.
struct AppIconImage {
    static constexpr int side = 256;
    static const QImage& image();
};

} // namespace ostrel
