#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// Sends the chosen AI service one short test question through the assistant's brain and shows
// what came back; one test at a time.
struct AITestRow {
    AppModel* model;

    viewkit::View body() const;
};

} // namespace ostrel
