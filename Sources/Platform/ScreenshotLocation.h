#pragma once

#include <QString>

namespace platform {

// Where the desktop's screenshot tool saves its pictures.
class ScreenshotLocation {
public:
    virtual ~ScreenshotLocation() = default;
    // An absolute folder path; it may not exist yet.
    virtual QString folder() const = 0;
};

} // namespace platform
