#pragma once

#include "Ostrel/Features/Notch/NotchMode.h"
#include "ViewKit/Input.h"

#include <QList>
#include <QUrl>

namespace ostrel {

class NotchController;
class NotchState;

// Files dragged onto the notch: a drag entering opens the shelf, the pointer picks the shelf or
// the AirDrop zone (the right half below the notch line of the open panel), and the drop puts
// local files on the shelf as references or hands them to the AirDrop zone.
struct NotchDrop {
    NotchState& state;
    NotchController& controller;
    // The notch shape's width at the last render.
    double width = 0;

    // The zone under `location`, in the shape's coordinates (y down).
    static DropZone zone(const NotchMode& mode, QPointF location, double notchHeight, double width);
    viewkit::DropDelegate delegate() const;
    // Stores the files dropped on `zone` (the hosting view passes local files only); a drop that
    // stores nothing says so in one message.
    void perform(DropZone zone, const QList<QUrl>& files) const;
};

} // namespace ostrel
