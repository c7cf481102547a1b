#pragma once

#include "OstrelCore/Models/ClipboardShortcut.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class PlatformServices;
}

namespace ostrel {

class AppModel;
class CommandVDoubleTap;
class HoldToTalk;
class HotKey;
class LevelKeys;
class MediaKeys;
struct AppSettings;

// The application's global key hooks, kept in step with the settings: the talk key, the
// clipboard shortcut (a chord or the double Ctrl+V) and the volume and brightness keys.
// Main thread only.
class KeyHooks : public QObject {
    Q_OBJECT
public:
    KeyHooks(platform::PlatformServices& platform, AppModel& model, QObject* parent = nullptr);
    ~KeyHooks() override;

    // The one talk key hook; the voice assistant sets its callbacks.
    HoldToTalk& holdToTalk() const { return *m_holdToTalk; }

    // Set by the notch: opens the clipboard history.
    std::function<void()> openClipboardPicker;
    // Set by the notch: whether a level peek may show now. Until it is set the volume and
    // brightness keys stay the desktop's, as no level could be shown.
    std::function<bool()> canShowLevel;
    // Set by the voice assistant: ends whatever it is doing when the talk key is switched off.
    std::function<void()> dismissVoice;

    // Makes every hook match `settings`; cheap when nothing changed.
    void apply(const AppSettings& settings);

private:
    void applyClipboardShortcut(ClipboardShortcut shortcut);
    void applyTalkKey(const AppSettings& settings);
    void applyMediaKeys(bool levelsInNotch);

    platform::PlatformServices& m_platform;
    AppModel& m_model;
    std::unique_ptr<HoldToTalk> m_holdToTalk;
    std::optional<ClipboardShortcut> m_registeredShortcut;
    std::unique_ptr<HotKey> m_hotKey;
    std::unique_ptr<CommandVDoubleTap> m_doubleTap;
    std::unique_ptr<LevelKeys> m_levelKeys;
    std::unique_ptr<MediaKeys> m_mediaKeys;
};

} // namespace ostrel
