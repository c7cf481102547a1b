#include "FakeKeyboard.h"

#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

FakeKeyboard::FakeKeyboard()
{
    if (!m_x.isOpen())
        throw std::runtime_error("no X display");
}

void FakeKeyboard::down(quint32 keysym)
{
    send(keysym, true);
}

void FakeKeyboard::up(quint32 keysym)
{
    send(keysym, false);
}

void FakeKeyboard::send(quint32 keysym, bool press)
{
    Display* display = m_x.get();
    const KeyCode code = XKeysymToKeycode(display, KeySym(keysym));
    if (code == 0)
        throw std::runtime_error("no key for keysym");
    XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
    XSync(display, False);
}
