#pragma once

#include "ViewKit/View.h"

#include <QStringList>

#include <functional>

namespace ostrel {

// The personal dictionary's words as removable chips that wrap across lines.
struct FlowChips {
    QStringList words;
    // Called with a chip's word when its remove button is pressed.
    std::function<void(const QString&)> remove;

    viewkit::View body() const;
};

} // namespace ostrel
