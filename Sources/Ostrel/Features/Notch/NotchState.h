#pragma once

#include "Observation/Observable.h"
#include "Ostrel/Features/Notch/NotchMode.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace ostrel {

class PrompterSession;
class VoiceAssistant;

// What the notch views read, written by the controller. Writing an equal value notifies nobody.
class NotchState {
public:
    viewkit::Observable<NotchMode> mode;
    // The size drawn where a camera housing would be; measured from the screen at the first layout.
    viewkit::Observable<QSizeF> notchSize {QSizeF(190, 32)};
    viewkit::Observable<bool> hasHardwareNotch {true};
    viewkit::Observable<bool> dropTargeted {false};
    viewkit::Observable<DropZone> dropZone {DropZone::shelf};
    // Width of each wing of a live activity beside the notch.
    viewkit::Observable<double> islandWing {0};
    // The live activity goes in a chin below the notch instead.
    viewkit::Observable<bool> islandChin {false};
    // A failure reported while the panel is open; the panel shows it in a strip until it times out.
    viewkit::Observable<std::optional<QString>> panelMessage;
    // The running teleprompter session; none while no teleprompter runs.
    viewkit::Observable<std::shared_ptr<PrompterSession>> prompter;
    // The assistant whose card the voice mode shows; kept after the card closes.
    viewkit::Observable<VoiceAssistant*> voice {nullptr};

    // The size of the black shape for the current mode; `live` is the model's live activity.
    QSizeF shapeSize(bool live) const;
    // The size the shape settles at once no peek, panel or card shows.
    QSizeF closedShapeSize(bool live) const;
    // The radius of the shape's bottom corners for a shape of `size` in the current mode.
    double bottomRadius(QSizeF size) const;
};

} // namespace ostrel
