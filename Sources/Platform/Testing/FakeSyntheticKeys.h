#pragma once

#include "Platform/SyntheticKeys.h"

#include <QList>

#include <functional>

namespace platform {

// Records the keys it is asked to send; `onPress` can play the focused application's part.
class FakeSyntheticKeys final : public SyntheticKeys {
public:
    struct Press {
        quint32 keysym = 0;
        Qt::KeyboardModifiers modifiers;

        bool operator==(const Press&) const = default;
    };

    bool isAvailable() const override { return available; }

    bool press(quint32 keysym, Qt::KeyboardModifiers modifiers) override
    {
        if (!available)
            return false;
        presses.append({keysym, modifiers});
        if (onPress)
            onPress(presses.last());
        return true;
    }

    bool available = true;
    QList<Press> presses;
    std::function<void(const Press&)> onPress;
};

} // namespace platform
