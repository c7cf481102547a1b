#pragma once

#include "Platform/GlobalPointer.h"

namespace platform {

// Buttons and presses set by the test.
class FakeGlobalPointer final : public GlobalPointer {
public:
    Qt::MouseButtons buttons() const override { return held; }
    QPoint position() const override { return at; }
    void setWatching(bool watching) override { m_watching = watching; }
    bool isWatching() const override { return m_watching; }
    // A press in another application, where the pointer is; only seen while watching.
    void press(Qt::MouseButton button)
    {
        if (m_watching)
            emit pressed(button, at);
    }

    Qt::MouseButtons held;
    QPoint at;

private:
    bool m_watching = false;
};

} // namespace platform
