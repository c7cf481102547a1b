#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The key of the online speech service that Hinglish dictation uses.
struct SarvamSpeechKeyRow {
    AppModel* model;

    viewkit::View body() const;
};

} // namespace ostrel
