#include "FakeKeyboard.h"

#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

FakeKeyboard::FakeKeyboard()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        throw std::runtime_error("no X display");
}

FakeKeyboard::~FakeKeyboard()
{
    XCloseDisplay(m_display);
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
    const KeyCode code = XKeysymToKeycode(m_display, KeySym(keysym));
    if (code == 0)
        throw std::runtime_error("no key for keysym");
    XTestFakeKeyEvent(m_display, code, press ? True : False, CurrentTime);
    XSync(m_display, False);
}
