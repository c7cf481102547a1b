#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
struct DashboardData;

// The main window's first page: the greeting and work status, today's figures, where the time
// went today or this week, the last seven days and what was captured today. It loads its
// snapshot when shown and again every half minute while it stays on screen.
struct OverviewPage {
    AppModel* model;

    static constexpr int refreshMilliseconds = 30'000;

    viewkit::View body() const;
    // The page as drawn from one snapshot; the time split shows the week when `week` is set.
    viewkit::View content(const DashboardData& data, viewkit::Binding<bool> week) const;
};

} // namespace ostrel
