#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The personal dictionary: a field taking one or more comma-separated words, and the words as
// removable chips.
struct DictionaryRow {
    AppModel* model;

    viewkit::View body() const;
};

} // namespace ostrel
