#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

// The top of every main-window page: its title, actions at the right end, and a rule below.
struct PageHeader {
    QString title;
    viewkit::View trailing = viewkit::EmptyView();

    viewkit::View body() const;
};

} // namespace ostrel
