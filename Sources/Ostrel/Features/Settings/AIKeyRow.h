#pragma once

#include "OstrelCore/Models/AIProvider.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The API key of the chosen AI provider. Each provider keeps its own key, so the row shows and
// edits only `provider`'s.
struct AIKeyRow {
    AppModel* model;
    AIProvider provider;

    viewkit::View body() const;
};

} // namespace ostrel
