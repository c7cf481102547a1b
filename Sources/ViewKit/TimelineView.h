#pragma once

#include "ViewKit/View.h"

#include <QDateTime>

namespace viewkit {

// When a timeline's content is built again: every `interval` seconds from when it first shows
// (periodic), or every frame but at most every `minimumInterval` seconds (animation; a paused one
// stands still). An animation's frames keep to the frame clock's grid of that interval, so that
// animations of any window at one rate wake the thread together.
struct TimelineSchedule {
    double interval = 1.0 / 60;
    bool paused = false;
    bool onFrameGrid = false;
    static TimelineSchedule periodic(double seconds) { return {seconds, false, false}; }
    static TimelineSchedule animation(double minimumInterval = 1.0 / 60, bool paused = false)
    {
        return {std::max(minimumInterval, 1.0 / 60), paused, true};
    }
};

struct TimelineContext {
    QDateTime date;
    double time; // seconds on the host's frame clock
};

// Content built for the current date, again whenever its schedule says.
View TimelineView(TimelineSchedule schedule, std::function<View(const TimelineContext&)> content);

// A canvas drawn for the current date, again whenever its schedule says: only its drawing moves,
// so a new date repaints it where it lies, and nothing is built or laid out.
View TimelineCanvas(TimelineSchedule schedule, std::function<void(CanvasContext&, const TimelineContext&)> draw);

} // namespace viewkit
