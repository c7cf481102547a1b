#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

class ThumbnailCache;

// The picture in an image file, made at the size of the frame its user gives it and filling it;
// the palette's selection colour until the picture is made, and for a file that has none.
struct Thumbnail {
    QString path;
    ThumbnailCache& pictures;

    viewkit::View body() const;
};

} // namespace ostrel
