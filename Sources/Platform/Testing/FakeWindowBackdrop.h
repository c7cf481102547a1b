#pragma once

#include "Platform/WindowBackdrop.h"

#include <QSet>

namespace platform {

// A desktop whose compositor offers what the test says, remembering the windows asked to blur.
class FakeWindowBackdrop final : public WindowBackdrop {
public:
    Capability capability() const override { return offered; }
    void setBlurBehind(QWindow& window, bool blur, const QRegion&) override
    {
        if (blur)
            blurred.insert(&window);
        else
            blurred.remove(&window);
    }

    Capability offered = Capability::blurred;
    QSet<const QWindow*> blurred;
};

} // namespace platform
