#pragma once

#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

// A small round icon button of the voice panel; its label is the tooltip and the accessible name.
struct VoiceIconButton {
    QString symbol;
    QString label;
    std::function<void()> action;

    viewkit::View body() const;
};

} // namespace ostrel
