#pragma once

#include <QString>

namespace ostrel {

// The address of a server the user runs for answers, as typed in the settings.
struct ServerAddress {
    // Whether a key may travel to `address`: an https address, or plain http to this computer's
    // own loopback (a local model server), where nothing crosses the network.
    static bool keepsKeysPrivate(const QString& address);
};

} // namespace ostrel
