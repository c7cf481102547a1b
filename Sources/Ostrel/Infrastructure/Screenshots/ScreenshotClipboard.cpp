#include "Ostrel/Infrastructure/Screenshots/ScreenshotClipboard.h"

#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"

namespace ostrel {

void ScreenshotClipboard::copy(platform::Pasteboard& pasteboard, const QString& file)
{
    ClipboardWriter::writeImage(pasteboard, file);
}

} // namespace ostrel
