#include "Ostrel/App/WindowPlacement.h"

#include "Platform/Screens.h"

namespace ostrel {

std::optional<QRect> centredFrame(QSize size, const QList<platform::Screen>& screens, QPoint pointer)
{
    if (screens.isEmpty())
        return std::nullopt;
    const auto under = std::find_if(
        screens.begin(), screens.end(), [&](const platform::Screen& s) { return s.geometry.contains(pointer); });
    const auto primary
        = std::find_if(screens.begin(), screens.end(), [](const platform::Screen& s) { return s.primary; });
    const platform::Screen& screen = under != screens.end() ? *under
        : primary != screens.end()                          ? *primary
                                                            : screens.first();
    const QRect area = screen.availableGeometry.isValid() ? screen.availableGeometry : screen.geometry;
    QRect frame(QPoint(), size.boundedTo(area.size()));
    frame.moveCenter(area.center());
    return frame;
}

} // namespace ostrel
