#pragma once

#include "Ostrel/DesignSystem/Components/DotGrid.h"
#include "Ostrel/Features/Today/TimeWindow.h"
#include "ViewKit/State.h"

#include <optional>

namespace ostrel {

// The Today tab's pointer state, shared by both strips (so it survives a switch between them)
// and read by the detail column.
struct TodayHover {
    // The window the detail column lists instead of its default one.
    viewkit::State<std::optional<TimeWindow>> hovered;
    viewkit::State<std::optional<DotGrid::Cell>> hoveredCell;
    // The hour (0 to 23) whose label in the day strip is under the pointer.
    viewkit::State<std::optional<int>> hoveredHour;
};

} // namespace ostrel
