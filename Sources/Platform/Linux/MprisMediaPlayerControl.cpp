#include "Platform/Linux/MprisMediaPlayerControl.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {

const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
// A player that does not answer within this long counts as not running; the caller is the UI.
constexpr int answerMilliseconds = 2000;

QDBusMessage property(const QString& player, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        player, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << playerInterface << name;
    return get;
}

// The questions of one artwork lookup still unanswered, and the first address found.
struct ArtworkLookup {
    qsizetype waiting = 0;
    std::optional<QUrl> address;
    std::function<void(std::optional<QUrl>)> done;
};

} // namespace

MprisMediaPlayerControl::MprisMediaPlayerControl(QDBusConnection sessionBus)
    : m_bus(std::move(sessionBus))
{
}

QStringList MprisMediaPlayerControl::players() const
{
    QStringList players;
    if (!m_bus.isConnected() || !m_bus.interface())
        return players;
    for (const QString& name : m_bus.interface()->registeredServiceNames().value()) {
        if (name.startsWith(QLatin1String("org.mpris.MediaPlayer2.")))
            players << name;
    }
    std::sort(players.begin(), players.end());
    return players;
}

bool MprisMediaPlayerControl::send(Command command)
{
    const QStringList players = this->players();
    if (players.isEmpty())
        return false;
    // Every player is asked at once, so players that do not answer cost one wait, not one each.
    std::vector<QDBusPendingCall> statuses;
    statuses.reserve(static_cast<size_t>(players.size()));
    for (const QString& player : players)
        statuses.push_back(m_bus.asyncCall(property(player, QStringLiteral("PlaybackStatus")), answerMilliseconds));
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
    const QDBusMessage call
        = QDBusMessage::createMethodCall(target, objectPath, playerInterface, QString::fromLatin1(method));
    return m_bus.call(call, QDBus::Block, answerMilliseconds).type() == QDBusMessage::ReplyMessage;
}

void MprisMediaPlayerControl::artworkAddress(const QString& title, std::function<void(std::optional<QUrl>)> done)
{
    const QStringList players = this->players();
    if (players.isEmpty()) {
        QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    auto lookup = std::make_shared<ArtworkLookup>();
    lookup->waiting = players.size();
    lookup->done = std::move(done);
    for (const QString& player : players) {
        auto* answer = new QDBusPendingCallWatcher(
            m_bus.asyncCall(property(player, QStringLiteral("Metadata")), answerMilliseconds));
        QObject::connect(
            answer, &QDBusPendingCallWatcher::finished, answer, [lookup, title](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusMessage reply = call->reply();
                if (!lookup->address && reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                    const QVariantMap metadata
                        = qdbus_cast<QVariantMap>(reply.arguments().first().value<QDBusVariant>().variant());
                    const QUrl address(metadata.value(QStringLiteral("mpris:artUrl")).toString());
                    if (metadata.value(QStringLiteral("xesam:title")).toString() == title && address.isValid()
                        && !address.isEmpty())
                        lookup->address = address;
                }
                if (--lookup->waiting == 0)
                    lookup->done(lookup->address);
            });
    }
}

} // namespace platform
