#pragma once

#include "OstrelCore/Capture/ShelfItem.h"
#include "ViewKit/View.h"

namespace ostrel {

class NotchController;

// The picture of a shelf item, filling the frame it is given: the file's icon until the desktop's
// thumbnailer has made a picture of its content at the frame's size. It can be dragged out of the
// notch, which keeps the panel open until the button is released.
struct ShelfThumbnail {
    ShelfItem item;
    NotchController& controller;

    viewkit::View body() const;
};

} // namespace ostrel
