#include "Ostrel/Features/Keys/Typer.h"

#include "Platform/BackgroundPool.h"
#include "Platform/Pasteboard.h"
#include "Platform/SyntheticKeys.h"
#include "Platform/WhenReady.h"

#include <QtConcurrent/QtConcurrentRun>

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
    // The worker reads through the pasteboard, which may go right after us.
    m_reading.waitForFinished();
    // Quitting within the wait still gives the user's clipboard back.
    if (m_restore.isActive())
        restore();
}

void Typer::paste(const QString& text)
{
    if (!m_keys.isAvailable())
        return;
    if (!m_waiting.isEmpty()) {
        // Pastes with no press between go out as one text and one Ctrl+V: a field reads the
        // clipboard only when the key reaches it, by when a second write would have replaced the
        // first text. A press between keeps them apart.
        if (auto* last = std::get_if<QString>(&m_waiting.last()))
            *last += text;
        else
            m_waiting.append(text);
        return;
    }
    // During a pending put-back the clipboard holds our last paste, not the user's contents, and
    // the first snapshot stands.
    if (!m_snapshot && !m_pasteboard.readableAtOnce()) {
        // Another program's contents may take their owner seconds to give.
        m_waiting.append(text);
        const platform::Pasteboard& pasteboard = m_pasteboard;
        m_reading = QtConcurrent::run(platform::backgroundPool(), [&pasteboard] { return pasteboard.snapshot(); });
        platform::whenReady(
            m_reading, this, [this](QMap<QString, QByteArray> snapshot) { snapshotTaken(std::move(snapshot)); });
        return;
    }
    if (!m_snapshot)
        m_snapshot = m_pasteboard.snapshot();
    put(text);
}

void Typer::snapshotTaken(QMap<QString, QByteArray> snapshot)
{
    m_snapshot = std::move(snapshot);
    for (const Step& step : std::exchange(m_waiting, {})) {
        if (const auto* key = std::get_if<KeyPress>(&step))
            m_keys.press(key->keysym, key->modifiers);
        else
            put(std::get<QString>(step));
    }
}

void Typer::put(const QString& text)
{
    m_pasted = text;
    m_pasteboard.write({.text = text});
    m_keys.pressPaste();
    m_restore.start();
}

void Typer::restore()
{
    const std::optional<QMap<QString, QByteArray>> snapshot = std::exchange(m_snapshot, std::nullopt);
    // Another program's copy made since is kept, and learning so reads nothing from it.
    if (!snapshot || !m_pasteboard.readableAtOnce() || m_pasteboard.text() != m_pasted
        || !m_pasteboard.markers().testFlag(platform::PasteboardMarker::Own))
        return;
    if (snapshot->isEmpty())
        m_pasteboard.clear();
    else
        m_pasteboard.write({.data = *snapshot});
}

bool Typer::press(quint32 keysym, Flags flags)
{
    Qt::KeyboardModifiers modifiers;
    if (flags & (Flag::command | Flag::control))
        modifiers |= Qt::ControlModifier;
    if (flags & Flag::option)
        modifiers |= Qt::AltModifier;
    if (flags & Flag::shift)
        modifiers |= Qt::ShiftModifier;
    if (m_waiting.isEmpty())
        return m_keys.press(keysym, modifiers);
    m_waiting.append(KeyPress {keysym, modifiers});
    return true;
}

} // namespace ostrel
