#include "Ostrel/Features/Keys/HoldToTalk.h"

#include "Ostrel/Features/Keys/KeyLog.h"
#include "Ostrel/Features/Keys/TalkKeySymbol.h"
#include "Platform/KeyEventSource.h"

#include <cmath>

namespace ostrel {

namespace {

bool isModifierKey(quint32 keysym)
{
    // Shift_L … Hyper_R, and the third-level shift that many layouts put on Right Alt.
    return (keysym >= 0xffe1 && keysym <= 0xffee) || keysym == 0xfe03;
}

} // namespace

HoldToTalk::HoldToTalk(platform::KeyEventSource& keys, QObject* parent)
    : QObject(parent)
    , m_keys(keys)
{
    m_begin.setSingleShot(true);
    m_begin.setTimerType(Qt::PreciseTimer);
    connect(&m_begin, &QTimer::timeout, this, &HoldToTalk::holdElapsed);
}

HoldToTalk::~HoldToTalk() = default;

void HoldToTalk::start()
{
    if (!m_listening && !m_retry.start())
        qCInfo(talkLog, "Hold-to-talk waiting for key events");
}

void HoldToTalk::stop()
{
    m_retry.stop();
    disconnect(m_connection);
    m_listening = false;
}

bool HoldToTalk::install()
{
    if (!m_keys.isAvailable())
        return false;
    // The source is shared with the other key hooks: it is started here and never stopped.
    m_keys.start();
    m_connection = connect(&m_keys, &platform::KeyEventSource::keyEvent, this, &HoldToTalk::handle);
    m_listening = true;
    qCInfo(talkLog, "Hold-to-talk listening for %s", qPrintable(toString(key)));
    releaseIfNotHeld();
    return true;
}

void HoldToTalk::handle(const platform::KeyEvent& event)
{
    // Keys this process sends (the Ctrl+V of a paste) never start or cancel a talk.
    if (event.isOwn)
        return;
    const std::optional<TalkKeySymbol> talk = TalkKeySymbol::of(key);
    if (!talk)
        return;
    const bool press = event.kind == platform::KeyEvent::Kind::Press;
    if (talk->matches(event.keysym)) {
        // The other key of the same modifier keeps it held: that is no release.
        if (press)
            apply(TalkKeyPress::Event::keyDown);
        else if (!event.modifiers.testFlag(talk->modifier))
            apply(TalkKeyPress::Event::keyUp);
        return;
    }
    if (press || isModifierKey(event.keysym))
        apply(TalkKeyPress::Event::otherKey);
}

void HoldToTalk::apply(TalkKeyPress::Event event)
{
    const TalkKeyPress::Effects effects = m_press.handle(event);
    if (effects.cancelBegin)
        m_begin.stop();
    if (effects.scheduleBegin) {
        qCDebug(talkLog, "talk key down");
        m_begin.start(int(std::lround(holdSeconds * 1000)));
    }
    if (effects.queuePress) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_press.pressed && onPress)
                    onPress();
            },
            Qt::QueuedConnection);
    }
    if (effects.queueCancel) {
        qCDebug(talkLog, "talk key tap or shortcut: cancelled");
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (onCancel)
                    onCancel();
            },
            Qt::QueuedConnection);
    }
    if (effects.begin) {
        qCDebug(talkLog, "talk key held: begin");
        if (onBegin)
            onBegin();
    }
    if (effects.end) {
        qCDebug(talkLog, "talk key up after hold");
        if (onEnd)
            onEnd();
    }
}

void HoldToTalk::holdElapsed()
{
    releaseIfNotHeld();
    apply(TalkKeyPress::Event::holdElapsed);
}

void HoldToTalk::releaseIfNotHeld()
{
    const std::optional<TalkKeySymbol> talk = TalkKeySymbol::of(key);
    if (m_press.isDown
        && (!talk || (!m_keys.isHeld(talk->keysym) && (!talk->alternate || !m_keys.isHeld(talk->alternate)))))
        apply(TalkKeyPress::Event::keyUp);
}

} // namespace ostrel
