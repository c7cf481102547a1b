#include "Ostrel/Features/Keys/KeyHooks.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Keys/CommandVDoubleTap.h"
#include "Ostrel/Features/Keys/HoldToTalk.h"
#include "Ostrel/Features/Keys/HotKey.h"
#include "Ostrel/Features/Keys/LevelKeys.h"
#include "Ostrel/Features/Keys/MediaKeys.h"
#include "Platform/PlatformServices.h"

#include <QPointer>

namespace ostrel {

KeyHooks::KeyHooks(platform::PlatformServices& platform, AppModel& model, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_model(model)
    , m_holdToTalk(std::make_unique<HoldToTalk>(platform.keyEvents()))
{
}

KeyHooks::~KeyHooks() = default;

void KeyHooks::apply(const AppSettings& settings)
{
    applyClipboardShortcut(settings.clipboardShortcut);
    applyTalkKey(settings);
    applyMediaKeys(settings.levelsInNotch);
}

void KeyHooks::applyClipboardShortcut(ClipboardShortcut shortcut)
{
    if (m_registeredShortcut == shortcut)
        return;
    // The old chord goes before the new one is taken: both may be the same keys.
    if (m_hotKey)
        m_hotKey->unregister();
    m_hotKey.reset();
    if (m_doubleTap)
        m_doubleTap->stop();
    m_doubleTap.reset();
    m_registeredShortcut = shortcut;

    auto open = [self = QPointer(this)] {
        if (self && self->openClipboardPicker)
            self->openClipboardPicker();
    };
    std::optional<QString> problem;
    if (shortcut == ClipboardShortcut::doubleCommandV) {
        m_doubleTap = std::make_unique<CommandVDoubleTap>(m_platform.keyEvents(), open);
        m_doubleTap->start();
    } else if (const std::optional<platform::KeyChord> chord = HotKey::chordOf(shortcut)) {
        m_hotKey = std::make_unique<HotKey>(m_platform.hotKeys(), *chord, open);
        problem = m_hotKey->problem();
    }
    m_model.clipboardShortcutProblem = problem;
}

void KeyHooks::applyTalkKey(const AppSettings& settings)
{
    m_holdToTalk->key = settings.talkKey;
    m_holdToTalk->holdSeconds = settings.talkHoldSeconds;
    if (settings.talkKey != TalkKey::off) {
        m_holdToTalk->start();
        return;
    }
    m_holdToTalk->stop();
    if (dismissVoice)
        dismissVoice();
}

void KeyHooks::applyMediaKeys(bool levelsInNotch)
{
    if (!levelsInNotch || !canShowLevel) {
        if (m_mediaKeys)
            m_mediaKeys->stop();
        m_mediaKeys.reset();
        m_levelKeys.reset();
        return;
    }
    if (m_mediaKeys)
        return;
    m_levelKeys = std::make_unique<LevelKeys>(
        m_platform.outputVolume(), m_platform.backlight(),
        [self = QPointer(this)] { return self && self->canShowLevel && self->canShowLevel(); },
        [&model = m_model](const Peek& peek) { model.peek = peek; });
    LevelKeys& levels = *m_levelKeys;
    m_mediaKeys = std::make_unique<MediaKeys>(
        m_platform.mediaKeys(), [&levels](platform::MediaKey key) { return levels.canHandle(key); },
        [&levels](platform::MediaKey key, bool fine) { return levels.pressed(key, fine); });
    m_mediaKeys->start();
}

} // namespace ostrel
