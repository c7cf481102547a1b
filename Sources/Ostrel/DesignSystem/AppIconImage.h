#pragma once

#include <QIcon>
#include <QImage>

namespace ostrel {

// The application's own icon as an image: the hero cards and the sidebar show it, and the
// application gives it to its windows. Drawn once, so no image file has to travel with the program.
struct AppIconImage {
    static constexpr int side = 256;
    static const QImage& image();
    // What the application gives its windows: the image at the sizes task bars and switchers show.
    // Each window sends its icon to the X server at every size it holds, and a window made at the
    // full side would cost a quarter of a megabyte, the tray item's first among them.
    static QIcon windowIcon();
    static constexpr int windowIconSides[] = {16, 32, 48, 64};
};

} // namespace ostrel
