#include "Ostrel/Features/Notch/NotchDrop.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/NotchState.h"
#include "OstrelCore/Support/Clock.h"

namespace ostrel {

DropZone NotchDrop::zone(const NotchMode& mode, QPointF location, double notchHeight, double width)
{
    const bool airDrop = mode.is(NotchMode::Case::open) && location.y() > notchHeight && location.x() > width * 0.5;
    return airDrop ? DropZone::airDrop : DropZone::shelf;
}

viewkit::DropDelegate NotchDrop::delegate() const
{
    viewkit::DropDelegate drop;
    NotchState* shared = &state;
    NotchController* notch = &controller;
    const double shapeWidth = width;
    drop.dropEntered = [notch](const viewkit::DropInfo&) { notch->dropTargetChanged(true); };
    drop.dropUpdated = [shared, shapeWidth](const viewkit::DropInfo& info) {
        shared->dropZone
            = zone(shared->mode.untracked(), info.location, shared->notchSize.untracked().height(), shapeWidth);
    };
    drop.dropExited = [shared](const viewkit::DropInfo&) { shared->dropTargeted = false; };
    drop.performDrop = [self = *this](const viewkit::DropInfo& info) {
        const DropZone at = self.state.dropZone.untracked();
        self.state.dropTargeted = false;
        self.perform(at, info.urls);
        return true;
    };
    return drop;
}

void NotchDrop::perform(DropZone zone, const QList<QUrl>& files) const
{
    AppModel& model = controller.model();
    if (zone == DropZone::airDrop) {
        controller.setMode(NotchMode::closed());
        model.airDrop(files);
        return;
    }
    // A file already on the shelf is not added again, and nothing says so. A shelf that cannot be
    // read keeps the list shown.
    model.changeShelf(
        "Adding dropped files to the shelf",
        [files, now = model.clock().now(), limit = model.settings.untracked().shelfLimit](ShelfStore& shelf) {
            for (const QUrl& file : files) {
                try {
                    shelf.addReference(file.toLocalFile(), now, limit);
                } catch (const std::exception& error) {
                    qWarning("Couldn't add %s to the shelf: %s", qPrintable(file.toLocalFile()), error.what());
                }
            }
        },
        true);
}

} // namespace ostrel
