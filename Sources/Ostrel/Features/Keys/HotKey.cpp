#include "Ostrel/Features/Keys/HotKey.h"

#include "Ostrel/Features/Keys/KeyLog.h"
#include "OstrelCore/Models/ClipboardShortcut.h"

#include <QCoreApplication>

namespace ostrel {

HotKey::HotKey(platform::HotKeys& hotKeys, const platform::KeyChord& chord, std::function<void()> action)
    : m_action(std::make_shared<std::function<void()>>(std::move(action)))
{
    try {
        // Queued, so the action runs after the key press has been handled; a press that comes
        // in just before unregister() runs nothing.
        m_grab = hotKeys.grab(chord, [weak = std::weak_ptr(m_action)] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak] {
                    if (const auto action = weak.lock())
                        (*action)();
                },
                Qt::QueuedConnection);
        });
    } catch (const platform::KeyGrabError& error) {
        m_problem = QString::fromStdString(error.what());
        qCWarning(keysLog, "Couldn't register the shortcut: %s", error.what());
    }
}

HotKey::~HotKey() = default;

void HotKey::unregister()
{
    m_grab.reset();
    m_action.reset();
}

std::optional<platform::KeyChord> HotKey::chordOf(ClipboardShortcut shortcut)
{
    switch (shortcut) {
    case ClipboardShortcut::commandShiftV: return platform::KeyChord {'v', Qt::ControlModifier | Qt::ShiftModifier};
    case ClipboardShortcut::optionCommandV:
    case ClipboardShortcut::controlOptionV:
        // Command and Control are both Ctrl here, so both chords are Ctrl+Alt+V.
        return platform::KeyChord {'v', Qt::ControlModifier | Qt::AltModifier};
    case ClipboardShortcut::doubleCommandV:
    case ClipboardShortcut::off: break;
    }
    return std::nullopt;
}

} // namespace ostrel
