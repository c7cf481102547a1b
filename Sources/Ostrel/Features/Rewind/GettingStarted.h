#pragma once

#include "OstrelCore/Models/TourStep.h"
#include "ViewKit/View.h"

#include <QString>

#include <functional>

namespace ostrel {

class AppModel;
enum class ClipboardShortcut;

// The first-run checklist above the Rewind tab's tiles: the progress, one button per tour step
// (done once the model has recorded it) and a close button that hides it for good.
struct GettingStarted {
    AppModel& model;
    // Opens the clipboard picker, which records its step.
    std::function<void()> openClipboardPicker;

    viewkit::View body() const;

    static QString title(TourStep step);
    // The step's second line; `unheard` when the double Ctrl+V cannot be heard on this X server.
    static QString hint(TourStep step, ClipboardShortcut shortcut, bool unheard);

private:
    viewkit::View stepButton(TourStep step, bool done) const;
    void act(TourStep step) const;
};

} // namespace ostrel
