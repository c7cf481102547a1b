#pragma once

#include <QString>

namespace platform {
class Pasteboard;
}

namespace ostrel {

// Puts a screenshot file on the clipboard as an image, marked as our own write so the clipboard
// history leaves it out.
struct ScreenshotClipboard {
    // PNG at once, TIFF and the other image types when a program asks. A file that is not PNG is
    // re-encoded as PNG first. The clipboard is left untouched when the file cannot be read or
    // holds no image.
    static void copy(platform::Pasteboard& pasteboard, const QString& file);
};

} // namespace ostrel
