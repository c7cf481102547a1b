#include "Ostrel/Features/Keys/CommandVDoubleTap.h"

#include "Platform/KeyEventSource.h"

#include <QElapsedTimer>

#include <X11/keysym.h>

namespace ostrel {

namespace {

// Seconds on the monotonic clock, which sleep does not move.
double uptime()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

CommandVDoubleTap::CommandVDoubleTap(platform::KeyEventSource& keys, std::function<void()> onDoubleTap, QObject* parent)
    : QObject(parent)
    , m_keys(keys)
    , m_onDoubleTap(std::move(onDoubleTap))
{
}

CommandVDoubleTap::~CommandVDoubleTap() = default;

void CommandVDoubleTap::start()
{
    if (!m_listening)
        m_retry.start();
}

void CommandVDoubleTap::stop()
{
    m_retry.stop();
    disconnect(m_connection);
    m_listening = false;
}

bool CommandVDoubleTap::install()
{
    if (!m_keys.isAvailable())
        return false;
    m_keys.start();
    m_connection = connect(&m_keys, &platform::KeyEventSource::keyEvent, this, &CommandVDoubleTap::handle);
    m_listening = true;
    return true;
}

void CommandVDoubleTap::handle(const platform::KeyEvent& event)
{
    if (event.kind != platform::KeyEvent::Kind::Press || event.keysym != XK_v || event.isRepeat || event.isOwn)
        return;
    constexpr Qt::KeyboardModifiers chordKeys
        = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((event.modifiers & chordKeys) != Qt::ControlModifier) {
        m_detector.reset();
        return;
    }
    if (m_detector.press(uptime()))
        QMetaObject::invokeMethod(
            this, [this] { m_onDoubleTap(); }, Qt::QueuedConnection);
}

} // namespace ostrel
