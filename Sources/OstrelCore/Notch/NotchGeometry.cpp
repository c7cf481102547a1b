#include "OstrelCore/Notch/NotchGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ostrel::NotchGeometry {

namespace {

constexpr double pixelLimit = 1e6;

// The wing's margin from the nearest item in the bar.
constexpr double wingMargin = 6;

} // namespace

int pixels(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::lround(std::clamp(value, -pixelLimit, pixelLimit)));
}

int milliseconds(double seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    // A day is far beyond any delay the notch asks for, and far inside an int.
    return int(std::lround(std::clamp(seconds, 0.0, 86400.0) * 1000));
}

QSizeF notchSize(const QRect& screen, const QRect& available)
{
    const double bar = double(available.top()) - double(screen.top());
    return {closedWidth, std::max(minimumHeight, bar)};
}

double wingWidth(LiveActivity activity)
{
    switch (activity) {
    case LiveActivity::meeting: return 46;
    case LiveActivity::countdown: return 40;
    case LiveActivity::breakNudge: return 24;
    case LiveActivity::music: return 32;
    }
    return 32;
}

Island islandLayout(LiveActivity activity, double notchWidth, const QRect& screen,
    const std::vector<MenuBarSpace::Range>& barItems, std::optional<double> frontMenusMaxX, double previousWing)
{
    const double wanted = wingWidth(activity);
    const double midX = screen.x() + screen.width() / 2.0;
    const double notchMinX = midX - notchWidth / 2;
    const double notchMaxX = midX + notchWidth / 2;
    std::vector<MenuBarSpace::Range> occupied = barItems;
    const double left = screen.x();
    // Menus that end left of this screen are on another display: nothing of them is here.
    if (frontMenusMaxX && *frontMenusMaxX >= left)
        occupied.push_back({left, *frontMenusMaxX});
    const MenuBarSpace::Free free
        = MenuBarSpace::freeWidth(notchMinX, notchMaxX, left, double(screen.x()) + screen.width(), occupied);
    if (wanted <= std::min(free.left, free.right) - wingMargin)
        return {wanted, false};
    return {previousWing, true};
}

QRect panelFrame(const QRect& screen, QSizeF size)
{
    const int width = std::max(0, pixels(size.width()));
    const int height = std::max(0, pixels(size.height()));
    const int x = pixels(screen.x() + screen.width() / 2.0 - width / 2.0);
    return {x, screen.y(), width, height};
}

bool placementOff(const QRect& frame, const QRect& expected, bool closed)
{
    const auto off = [](double a, double b) { return std::abs(a - b) > 1; };
    const double centre = frame.x() + frame.width() / 2.0;
    const double expectedCentre = expected.x() + expected.width() / 2.0;
    if (off(frame.y(), expected.y()) || off(centre, expectedCentre))
        return true;
    return closed && (off(frame.width(), expected.width()) || off(frame.height(), expected.height()));
}

bool serverBoundsDiffer(const QRect& frame, const QRect& server)
{
    const auto off = [](int a, int b) { return std::abs(a - b) > 2; };
    return off(frame.x(), server.x()) || off(frame.y(), server.y()) || off(frame.width(), server.width())
        || off(frame.height(), server.height());
}

} // namespace ostrel::NotchGeometry
