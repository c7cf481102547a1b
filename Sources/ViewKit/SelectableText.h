#pragma once

#include "ViewKit/View.h"

namespace viewkit {

// A read-only text that the user can select with the mouse or keyboard and copy. It lays out and
// draws as `Text(text)` in the environment's font, colour, line limit and line spacing; a hosted
// read-only editor over it, with invisible glyphs, shows the selection and serves copying.
View SelectableText(const QString& text);

} // namespace viewkit
