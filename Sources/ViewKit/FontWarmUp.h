#pragma once

#include <QFont>

#include <vector>

class QObject;

namespace viewkit {

// Loads the engines of `fonts` ahead of their first text, one font a turn of the event loop, while
// `context` lives. A font's first text on a thread asks fontconfig for its engine (0.2-1 ms each),
// which a view showing many sizes for the first time would otherwise pay in one frame.
void warmFonts(std::vector<QFont> fonts, QObject* context);

} // namespace viewkit
