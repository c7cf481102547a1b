#pragma once

#include "Platform/HotKeys.h"
#include "Platform/Testing/FakeKeyGrab.h"

#include <QList>

#include <algorithm>

namespace platform {

// Hot keys a test presses by hand; chords in `heldElsewhere` cannot be grabbed.
class FakeHotKeys final : public HotKeys {
public:
    bool isAvailable() const override { return true; }

    std::unique_ptr<KeyGrab> grab(const KeyChord& chord, std::function<void()> onPressed) override
    {
        if (heldElsewhere.contains(chord) || find(chord) != m_grabs.end())
            throw KeyGrabError("The shortcut is already in use by another program.");
        m_grabs.append({chord, std::move(onPressed)});
        return std::make_unique<FakeKeyGrab>([this, chord] { m_grabs.erase(find(chord)); });
    }

    // Presses `chord`; false when nothing has grabbed it.
    bool press(const KeyChord& chord)
    {
        const auto grab = find(chord);
        if (grab == m_grabs.end())
            return false;
        grab->onPressed();
        return true;
    }

    qsizetype grabCount() const { return m_grabs.size(); }

    QList<KeyChord> heldElsewhere;

private:
    struct Grab {
        KeyChord chord;
        std::function<void()> onPressed;
    };

    QList<Grab>::iterator find(const KeyChord& chord)
    {
        return std::find_if(m_grabs.begin(), m_grabs.end(), [&](const Grab& grab) { return grab.chord == chord; });
    }

    QList<Grab> m_grabs;
};

} // namespace platform
