#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/View.h"

#include <QString>

#include <optional>

namespace ostrel {

// One row of a settings card: a symbol, a title with an optional wrapping subtitle, and the
// row's control at the right end.
struct SettingRow {
    QString symbol;
    QString title;
    std::optional<QString> subtitle;
    viewkit::View trailing = viewkit::EmptyView();
    // Colours the symbol and the subtitle, for a row that reports a failure.
    std::optional<viewkit::Color> tint = std::nullopt;

    viewkit::View body() const;
};

} // namespace ostrel
