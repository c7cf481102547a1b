#include "Ostrel/Features/Keys/Typer.h"

#include "Platform/Pasteboard.h"
#include "Platform/SyntheticKeys.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QRegularExpression>

namespace ostrel {

namespace {

const QString playerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString playerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

bool isPlaying(const QDBusConnection& bus, const QString& player)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        player, playerPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << playerInterface << QStringLiteral("PlaybackStatus");
    const QDBusReply<QDBusVariant> status = bus.call(get, QDBus::Block, 1000);
    return status.isValid() && status.value().variant().toString() == QLatin1String("Playing");
}

} // namespace

Typer::Typer(platform::Pasteboard& pasteboard, platform::SyntheticKeys& keys, QObject* parent)
    : QObject(parent)
    , m_pasteboard(pasteboard)
    , m_keys(keys)
{
    m_restore.setSingleShot(true);
    m_restore.setInterval(restoreDelayMs);
    connect(&m_restore, &QTimer::timeout, this, &Typer::restore);
}

Typer::~Typer() = default;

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
    if (!snapshot || m_pasteboard.text() != m_pasted || !m_pasteboard.markers().testFlag(platform::PasteboardMarker::Own))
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

void Typer::mediaKey(int type)
{
    QString method;
    switch (type) {
    case playPause:
        method = QStringLiteral("PlayPause");
        break;
    case next:
        method = QStringLiteral("Next");
        break;
    case previous:
        method = QStringLiteral("Previous");
        break;
    default:
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QStringList players = bus.interface()->registeredServiceNames().value().filter(QRegularExpression(
        QStringLiteral("^") + QRegularExpression::escape(playerPrefix)));
    if (players.isEmpty())
        return;
    players.sort();
    QString player = players.first();
    for (const QString& candidate : std::as_const(players)) {
        if (isPlaying(bus, candidate)) {
            player = candidate;
            break;
        }
    }
    bus.call(QDBusMessage::createMethodCall(player, playerPath, playerInterface, method), QDBus::NoBlock);
}

} // namespace ostrel
