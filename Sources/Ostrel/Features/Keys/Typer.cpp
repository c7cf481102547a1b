#include "Ostrel/Features/Keys/Typer.h"

#include "Platform/Pasteboard.h"
#include "Platform/SyntheticKeys.h"

namespace ostrel {

Typer::Typer(platform::Pasteboard& pasteboard, platform::SyntheticKeys& keys, QObject* parent)
    : QObject(parent)
    , m_pasteboard(pasteboard)
    , m_keys(keys)
{
    m_restore.setSingleShot(true);
    m_restore.setInterval(restoreDelayMs);
    connect(&m_restore, &QTimer::timeout, this, &Typer::restore);
}

Typer::~Typer()
{
    // Quitting within the wait still gives the user's clipboard back.
    if (m_restore.isActive())
        restore();
}

void Typer::paste(const QString& text)
{
    if (!m_keys.isAvailable())
        return;
    // During a pending put-back the clipboard holds our last paste, not the user's contents.
    if (!m_snapshot)
        m_snapshot = m_pasteboard.snapshot();
    m_pasted = text;
    m_pasteboard.write({.text = text});
    m_keys.pressPaste();
    m_restore.start();
}

void Typer::restore()
{
    const std::optional<QMap<QString, QByteArray>> snapshot = std::exchange(m_snapshot, std::nullopt);
    if (!snapshot || m_pasteboard.text() != m_pasted
        || !m_pasteboard.markers().testFlag(platform::PasteboardMarker::Own))
        return;
    if (snapshot->isEmpty())
        m_pasteboard.clear();
    else
        m_pasteboard.write({.data = *snapshot});
}

void Typer::press(quint32 keysym, Flags flags)
{
    Qt::KeyboardModifiers modifiers;
    if (flags & (Flag::command | Flag::control))
        modifiers |= Qt::ControlModifier;
    if (flags & Flag::option)
        modifiers |= Qt::AltModifier;
    if (flags & Flag::shift)
        modifiers |= Qt::ShiftModifier;
    m_keys.press(keysym, modifiers);
}

} // namespace ostrel
