#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

// The picture in an image file, filling the frame its user gives it; the palette's selection
// colour until the file is read, and for a file that cannot be read.
struct Thumbnail {
    QString path;

    viewkit::View body() const;
};

} // namespace ostrel
