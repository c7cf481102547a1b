#include "Ostrel/Features/Notch/PanelContent.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Apps/AppsTab.h"
#include "Ostrel/Features/Clipboard/ClipboardTab.h"
#include "Ostrel/Features/Export/ExportView.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/NotchState.h"
#include "Ostrel/Features/Notifications/NotificationsTab.h"
#include "Ostrel/Features/NowPlaying/MusicTab.h"
#include "Ostrel/Features/Rewind/RewindTab.h"
#include "Ostrel/Features/Scripts/ScriptsTab.h"
#include "Ostrel/Features/Shelf/DropZones.h"
#include "Ostrel/Features/Shelf/ShelfTab.h"
#include "Ostrel/Features/System/SystemTab.h"
#include "Ostrel/Features/Today/TodayTab.h"

namespace ostrel {

using namespace viewkit;

View PanelContent::body() const
{
    if (state.dropTargeted())
        return DropZones {state.dropZone()};
    if (model.showExport())
        return ExportView {model, controller};
    NotchController& notch = controller;
    const auto close = [&notch] { notch.setMode(NotchMode::closed()); };
    // One line per tab.
    switch (model.tab()) {
    case NotchTab::shelf: return ShelfTab {model, close};
    case NotchTab::clipboard:
        return ClipboardTab {
            model, [&notch] { notch.finishClipboardPick(); }, close, [&notch] { notch.takeKeyboard(); }};
    case NotchTab::music: return MusicTab {model};
    case NotchTab::apps: return AppsTab {model};
    case NotchTab::system: return SystemTab {model};
    case NotchTab::today: return TodayTab {model};
    case NotchTab::scripts: return ScriptsTab {model};
    case NotchTab::notifications: return NotificationsTab {model};
    case NotchTab::rewind: return RewindTab {model, controller};
    }
    return EmptyView();
}

} // namespace ostrel
