#pragma once

namespace platform {

// Some font packages install a font's web copies (.woff, .woff2) into the desktop's font folders
// beside its .ttf, under the same family and style, and Qt may load a web copy, which FreeType has
// to decompress on every load. Rejecting the web copies leaves the desktop files. Call before the
// first text is measured or drawn: fonts Qt has already listed stay as they were.
void rejectWebFontCopies();

} // namespace platform
