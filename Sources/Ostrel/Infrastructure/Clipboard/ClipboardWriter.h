#pragma once

#include <QString>

namespace platform {
class Pasteboard;
}

namespace ostrel {

struct ClipboardItem;

// Puts a history entry or a file back on the clipboard, always marked as our own write so the
// clipboard monitor does not record it again.
struct ClipboardWriter {
    // A text or link as plain text, an image from its stored file (PNG, other image types on
    // request), files as a file list. False, with the clipboard untouched, when an image's file
    // cannot be read.
    static bool write(platform::Pasteboard& pasteboard, const ClipboardItem& item);
    // The file itself, and its picture when it is an image. False, with the clipboard untouched,
    // when the file cannot be read.
    static bool write(platform::Pasteboard& pasteboard, const QString& file);
    // The file itself and its picture, already in memory as PNG: nothing is read from the disk.
    static void write(platform::Pasteboard& pasteboard, const QString& file, const QByteArray& png);
    // The picture in the file as PNG (re-encoded when it is another format), other image types on
    // request, and no file. False, with the clipboard untouched, when it cannot be read or holds
    // no picture.
    static bool writeImage(platform::Pasteboard& pasteboard, const QString& file);
};

} // namespace ostrel
