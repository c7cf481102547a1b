#pragma once

namespace viewkit {

// Whether the desktop asks for less motion. Every host starts with it and follows its changes
// while it runs; the application keeps it up to date from the platform layer (motion stays on
// until it says otherwise). Reading it in a tracking pass records the read.
bool desktopReducesMotion();
void setDesktopReducesMotion(bool reduce);

} // namespace viewkit
