#pragma once

#include "OstrelCore/Models/AppSettings.h"
#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

class AppModel;
struct ClipboardItem;

// The searchable clipboard history with keyboard picking, a pause switch and a clear button.
// The panel that shows it hands in what a pick and Escape do to the panel.
struct ClipboardTab {
    AppModel& model;
    // After a pick was written back: the panel closes and pastes when the user asked for that.
    std::function<void()> finishPick = [] {};
    // Escape with nothing typed.
    std::function<void()> close = [] {};
    // The search field is to take the keyboard: the panel takes it first.
    std::function<void()> takeKeyboard = [] {};

    // "History is paused", or how to open the picker and what Return does.
    static QString subtitle(const AppSettings& settings);
    // Writes the entry back, moves it to the top and hands over to `finishPick`.
    static void pick(AppModel& model, const ClipboardItem& item, const std::function<void()>& finishPick);

    viewkit::View body() const;
};

} // namespace ostrel
