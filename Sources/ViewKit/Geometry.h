#pragma once

#include <limits>
#include <optional>

namespace viewkit {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

enum class Axis { horizontal, vertical };

// What a parent offers a child along each axis: a length, infinity ("as much as you
// like") or nothing ("your ideal size").
struct ProposedSize {
    std::optional<double> width;
    std::optional<double> height;

    std::optional<double> along(Axis axis) const { return axis == Axis::horizontal ? width : height; }
    static ProposedSize make(Axis axis, std::optional<double> main, std::optional<double> cross)
    {
        return axis == Axis::horizontal ? ProposedSize {main, cross} : ProposedSize {cross, main};
    }
    bool operator==(const ProposedSize&) const = default;
};

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom, firstTextBaseline };

struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    static const Alignment center, leading, trailing, top, bottom;
    static const Alignment topLeading, topTrailing, bottomLeading, bottomTrailing;
    bool operator==(const Alignment&) const = default;
};

inline constexpr Alignment Alignment::center {};
inline constexpr Alignment Alignment::leading {HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing {HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::top {HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottom {HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::topLeading {HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing {HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottomLeading {HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing {HorizontalAlignment::trailing, VerticalAlignment::bottom};

// 0 for leading/top, 0.5 for centre, 1 for trailing/bottom: where free space goes.
inline double fraction(HorizontalAlignment a)
{
    return a == HorizontalAlignment::leading ? 0.0 : a == HorizontalAlignment::center ? 0.5 : 1.0;
}
inline double fraction(VerticalAlignment a)
{
    return a == VerticalAlignment::bottom ? 1.0 : a == VerticalAlignment::center ? 0.5 : 0.0;
}

enum class Edge : unsigned {
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = leading | trailing,
    vertical = top | bottom,
    all = top | leading | bottom | trailing,
};

struct EdgeInsets {
    double top = 0, leading = 0, bottom = 0, trailing = 0;

    static EdgeInsets on(Edge edges, double length)
    {
        const auto has = [edges](Edge e) { return (static_cast<unsigned>(edges) & static_cast<unsigned>(e)) != 0; };
        return {has(Edge::top) ? length : 0, has(Edge::leading) ? length : 0, has(Edge::bottom) ? length : 0,
            has(Edge::trailing) ? length : 0};
    }
    double horizontal() const { return leading + trailing; }
    double vertical() const { return top + bottom; }
    bool operator==(const EdgeInsets&) const = default;
};

// A point in unit coordinates of a rectangle: (0,0) top-leading, (1,1) bottom-trailing.
struct UnitPoint {
    double x = 0.5, y = 0.5;
    static const UnitPoint center, top, bottom, leading, trailing, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
};
inline constexpr UnitPoint UnitPoint::center {0.5, 0.5};
inline constexpr UnitPoint UnitPoint::top {0.5, 0};
inline constexpr UnitPoint UnitPoint::bottom {0.5, 1};
inline constexpr UnitPoint UnitPoint::leading {0, 0.5};
inline constexpr UnitPoint UnitPoint::trailing {1, 0.5};
inline constexpr UnitPoint UnitPoint::topLeading {0, 0};
inline constexpr UnitPoint UnitPoint::topTrailing {1, 0};
inline constexpr UnitPoint UnitPoint::bottomLeading {0, 1};
inline constexpr UnitPoint UnitPoint::bottomTrailing {1, 1};

} // namespace viewkit
