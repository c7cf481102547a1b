#pragma once

#include <QtGlobal>

namespace platform {

// The key events this process sent through XTest, kept until the key listener sees them come
// back. The server marks every synthetic event alike, whichever program sent it, so this is how
// the listener tells ours apart. Process-wide, as "sent by this process" is: keys are sent on a
// thread of their own and heard on the main thread.
// An entry the listener never sees (it was not listening) lapses after two seconds.
class OwnSyntheticKeys {
public:
    static void sent(quint32 keycode, bool press);
    // True, once per sent event, for a synthetic event that this process sent.
    static bool claim(quint32 keycode, bool press);
};

} // namespace platform
