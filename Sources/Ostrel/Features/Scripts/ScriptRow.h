#pragma once

#include "OstrelCore/Scripts/Script.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// One script in the notch's Scripts tab; edit and delete show while the pointer is over it.
struct ScriptRow {
    Script script;
    AppModel& model;

    // "420 words · about 2m · 3 days ago".
    static QString details(const Script& script, const QDateTime& now);

    viewkit::View body() const;
};

} // namespace ostrel
