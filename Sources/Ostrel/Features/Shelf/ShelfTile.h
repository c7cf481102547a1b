#pragma once

#include "OstrelCore/Capture/ShelfItem.h"
#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

class AppModel;

// One shelf item: its picture, name and age; on hover the buttons that act on it.
struct ShelfTile {
    static constexpr double width = 168;
    static constexpr double height = 112;

    ShelfItem item;
    AppModel& model;
    std::function<void()> close;

    viewkit::View body() const;
};

} // namespace ostrel
