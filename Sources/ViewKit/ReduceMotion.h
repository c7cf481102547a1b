#pragma once

namespace viewkit {

// Whether the desktop asks for less motion: TAVRIN_REDUCE_MOTION ("1"/"0") when set, else
// GNOME's org.gnome.desktop.interface enable-animations (off means reduce). Motion stays on
// when neither says otherwise.
bool desktopReducesMotion();

}  // namespace viewkit
