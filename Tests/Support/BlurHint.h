#pragma once

#include "Platform/Linux/X11Display.h"

#include <X11/Xlib.h>

#include <optional>

// The numbers of the blur-behind hint on `window` as a compositor reads them: four for each
// rectangle, none for the whole window; nothing when the window has no hint. Header-only: it
// needs the platform's X connection, which the support library does not link.
inline std::optional<int> blurHint(const platform::X11Display& x, unsigned long window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x.get(), window, x.atom("_KDE_NET_WM_BLUR_BEHIND_REGION"), 0, 64, False, AnyPropertyType, &type,
        &format, &count, &remaining, &data);
    if (data)
        XFree(data);
    return type == None ? std::nullopt : std::optional<int>(int(count));
}
