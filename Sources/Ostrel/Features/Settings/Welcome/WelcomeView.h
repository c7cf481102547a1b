#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <functional>

namespace ostrel {

class AppModel;

// The first start: the name step ("What should I call you?"), then the permission step, which
// ends the flow through `done`. The name and the finished flag are stored at the end of the name
// step, so quitting during the permission step does not bring the welcome back.
struct WelcomeView {
    AppModel* model;
    std::function<void()> done;

    static constexpr double width = 580;
    // Less only where the screen has less room.
    static constexpr double height = 640;

    viewkit::View body() const;
    // Ends the name step with the name as typed: stores it trimmed and marks the flow finished.
    static void finish(AppModel& model, const QString& name);
};

} // namespace ostrel
