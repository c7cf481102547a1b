#pragma once

#include "Platform/HotKeys.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ostrel {

enum class ClipboardShortcut;

// One global shortcut that runs an action, held from creation until unregister().
// A chord that cannot be taken (another program holds it) is logged and its reason kept for the
// settings to show; it then never fires.
class HotKey {
public:
    HotKey(platform::HotKeys& hotKeys, const platform::KeyChord& chord, std::function<void()> action);
    ~HotKey();
    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

    void unregister();
    bool isRegistered() const { return m_grab != nullptr; }
    // Why the chord could not be taken, as a sentence for the user.
    const std::optional<QString>& problem() const { return m_problem; }

    // The chord of a clipboard shortcut that is a chord; none for the double press and for off.
    static std::optional<platform::KeyChord> chordOf(ClipboardShortcut shortcut);

private:
    std::shared_ptr<std::function<void()>> m_action;
    std::unique_ptr<platform::KeyGrab> m_grab;
    std::optional<QString> m_problem;
};

} // namespace ostrel
