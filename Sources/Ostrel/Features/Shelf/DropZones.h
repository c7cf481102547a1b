#pragma once

#include "Ostrel/Features/Notch/NotchMode.h"
#include "ViewKit/View.h"

namespace ostrel {

// The two targets a drag over the open panel can land on, the one under the pointer lit up.
// Only a picture of the panel's drop state: the notch's drop handling takes the drop.
struct DropZones {
    DropZone zone = DropZone::shelf;

    viewkit::View body() const;
};

} // namespace ostrel
