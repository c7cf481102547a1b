#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

// The title above a card group of a page.
struct SectionTitle {
    QString text;

    viewkit::View body() const;
};

} // namespace ostrel
