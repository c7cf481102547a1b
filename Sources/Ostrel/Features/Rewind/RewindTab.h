#pragma once

#include "OstrelCore/Tracking/AppSlice.h"
#include "ViewKit/View.h"

#include <QList>

namespace ostrel {

class AppModel;
class NotchController;

// The notch panel's home tab: the day so far in nine tiles on two rows, each opening the tab with
// the details, and the getting-started list above them while the tour is visible. Every figure is
// read from the model on each render; showing the tab rebuilds the day's rewind summary.
struct RewindTab {
    AppModel& model;
    // For the getting-started list's clipboard picker and the shelf thumbnails' drags.
    NotchController& controller;

    viewkit::View body() const;
    // The same tab of the same model and panel.
    bool operator==(const RewindTab& other) const { return &model == &other.model && &controller == &other.controller; }

    // The tiles' fixed widths; Top apps and Notifications take what their row leaves.
    static constexpr double sinceBreakWidth = 232;
    static constexpr double workedWidth = 118;
    static constexpr double breaksWidth = 104;
    static constexpr double scriptsWidth = 104;
    static constexpr double memoryWidth = 164;
    static constexpr double screenshotsWidth = 196;
    static constexpr double clipboardWidth = 204;
    // The since-break bar: the gap between capsules and the least width of one.
    static constexpr double capsuleGap = 3;
    static constexpr double capsuleMinimum = 6;

private:
    struct Tile;
    struct SinceBreakTile;
    struct TopAppsTile;
    struct MemoryTile;
    viewkit::View sinceBreak() const;
    viewkit::View worked() const;
    viewkit::View breaks() const;
    viewkit::View topApps() const;
    viewkit::View scripts() const;
    viewkit::View memory() const;
    viewkit::View screenshots() const;
    viewkit::View clipboard() const;
    viewkit::View notifications() const;
    // The applications used since the open work session began; none on a break.
    QList<AppSlice> breakdown() const;
};

} // namespace ostrel
