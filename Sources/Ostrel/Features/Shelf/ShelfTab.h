#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <functional>
#include <optional>

namespace ostrel {

class AppModel;

// The shelf's screenshots, recordings, voice notes and files as a row of tiles that can be
// dragged out, copied, revealed, pinned, removed and opened. The panel that shows it hands in
// how to close it.
struct ShelfTab {
    AppModel& model;
    std::function<void()> close = [] {};

    // What the notice says while the screenshot folder cannot be read, or does not exist.
    static QString accessNotice(const std::optional<QString>& folder, bool missing);

    viewkit::View body() const;
};

} // namespace ostrel
