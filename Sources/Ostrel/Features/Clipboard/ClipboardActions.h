#pragma once

#include <QString>

namespace ostrel {

class AppModel;
struct ClipboardItem;

// What the clipboard tab and its rows do to the history, on the history's pool; the list shows the
// change once it is stored. Store failures are silent: the history then shows what a fresh read gives.
struct ClipboardActions {
    // Puts the entry back on the clipboard and moves it to the top; false, and nothing changed,
    // when it could not be written (an image whose file is gone).
    static bool copyAgain(AppModel& model, const ClipboardItem& item);
    static void setPinned(AppModel& model, const QString& id, bool pinned);
    static void remove(AppModel& model, const QString& id);
    // Everything but the pinned entries.
    static void clear(AppModel& model);
};

} // namespace ostrel
