#pragma once

#include "Platform/MediaKeyGrabber.h"
#include "Platform/Testing/FakeKeyGrab.h"

#include <QHash>
#include <QSet>

namespace platform {

// Media keys a test presses by hand; keys in `heldElsewhere` cannot be grabbed.
class FakeMediaKeys final : public MediaKeyGrabber {
public:
    bool isAvailable() const override { return true; }

    std::unique_ptr<KeyGrab> grab(MediaKey key, std::function<void(bool fine)> onPressed) override
    {
        if (heldElsewhere.contains(key) || m_grabs.contains(key))
            throw KeyGrabError(
                (displayName(key) + QStringLiteral(" is already in use by another program.")).toStdString());
        m_grabs.insert(key, std::move(onPressed));
        return std::make_unique<FakeKeyGrab>([this, key] { m_grabs.remove(key); });
    }

    // Presses `key`; false when it is not grabbed (the desktop would have handled it).
    bool press(MediaKey key, bool fine = false)
    {
        const auto grab = m_grabs.constFind(key);
        if (grab == m_grabs.constEnd())
            return false;
        (*grab)(fine);
        return true;
    }

    bool isGrabbed(MediaKey key) const { return m_grabs.contains(key); }

    QSet<MediaKey> heldElsewhere;

private:
    QHash<MediaKey, std::function<void(bool)>> m_grabs;
};

} // namespace platform
