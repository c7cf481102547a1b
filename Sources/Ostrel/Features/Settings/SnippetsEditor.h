#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The snippets: a spoken phrase and the text dictation puts in its place, one per phrase in any case.
struct SnippetsEditor {
    AppModel* model;

    viewkit::View body() const;
};

} // namespace ostrel
