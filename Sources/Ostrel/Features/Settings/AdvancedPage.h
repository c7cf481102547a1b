#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The "Advanced" settings page: the teleprompter's recordings and their folder, the workbook and
// JSON exports, erasing everything behind a confirmation, and the getting-started checklist again.
struct AdvancedPage {
    AppModel* model;

    viewkit::View body() const;

    // What the erase confirmation says is removed.
    static const char* const eraseMessage;
    // Creates the voice-note folder when it is missing and opens it.
    static void showVoiceNoteFolder(AppModel& model);
};

} // namespace ostrel
