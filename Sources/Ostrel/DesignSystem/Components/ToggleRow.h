#pragma once

#include "ViewKit/Binding.h"
#include "ViewKit/View.h"

#include <QString>

#include <optional>

namespace ostrel {

// A setting row whose control is a switch bound to the setting.
struct ToggleRow {
    QString symbol;
    QString title;
    std::optional<QString> subtitle;
    viewkit::Binding<bool> isOn;

    viewkit::View body() const;
};

} // namespace ostrel
