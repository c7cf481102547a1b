#pragma once

#include "Platform/Linux/X11Display.h"

#include <QtGlobal>

// Presses and releases keys one at a time through XTest, so a test can hold a key and time it.
class FakeKeyboard {
public:
    FakeKeyboard();

    void down(quint32 keysym);
    void up(quint32 keysym);

private:
    void send(quint32 keysym, bool press);

    platform::X11Display m_x;
};
