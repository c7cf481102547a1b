#pragma once

#include <QtGlobal>

using Display = struct _XDisplay;

// Presses and releases keys one at a time through XTest, so a test can hold a key and time it.
class FakeKeyboard {
public:
    FakeKeyboard();
    ~FakeKeyboard();
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    void down(quint32 keysym);
    void up(quint32 keysym);

private:
    void send(quint32 keysym, bool press);

    Display* m_display;
};
