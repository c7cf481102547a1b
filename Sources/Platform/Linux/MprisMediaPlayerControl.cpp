#include "Platform/Linux/MprisMediaPlayerControl.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
// A player that does not answer within this long counts as not running; the caller is the UI.
constexpr int answerMilliseconds = 2000;

} // namespace

MprisMediaPlayerControl::MprisMediaPlayerControl(QDBusConnection sessionBus)
    : m_bus(std::move(sessionBus))
{
}

bool MprisMediaPlayerControl::send(Command command)
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    QStringList players;
    for (const QString& name : m_bus.interface()->registeredServiceNames().value()) {
        if (name.startsWith(QLatin1String("org.mpris.MediaPlayer2.")))
            players << name;
    }
    if (players.isEmpty())
        return false;
    // Sorted, so the choice among several idle players does not depend on the bus's order.
    std::sort(players.begin(), players.end());
    // Every player is asked at once, so players that do not answer cost one wait, not one each.
    std::vector<QDBusPendingCall> statuses;
    statuses.reserve(static_cast<size_t>(players.size()));
    for (const QString& player : players) {
        QDBusMessage get = QDBusMessage::createMethodCall(player, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << playerInterface << QStringLiteral("PlaybackStatus");
        statuses.push_back(m_bus.asyncCall(get, answerMilliseconds));
    }
    QString target = players.first();
    for (qsizetype i = 0; i < players.size(); ++i) {
        QDBusPendingCall& status = statuses[static_cast<size_t>(i)];
        status.waitForFinished();
        const QDBusMessage reply = status.reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            && reply.arguments().first().value<QDBusVariant>().variant().toString() == QLatin1String("Playing")) {
            target = players.at(i);
            break;
        }
    }
    const char* method = command == Command::playPause ? "PlayPause" : command == Command::next ? "Next" : "Previous";
    const QDBusMessage call =
        QDBusMessage::createMethodCall(target, objectPath, playerInterface, QString::fromLatin1(method));
    return m_bus.call(call, QDBus::Block, answerMilliseconds).type() == QDBusMessage::ReplyMessage;
}

} // namespace platform
