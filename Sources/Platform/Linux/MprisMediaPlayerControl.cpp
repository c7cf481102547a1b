#include "Platform/Linux/MprisMediaPlayerControl.h"

#include "Platform/Linux/MprisNowPlayingWatcher.h"

#include <QDBusArgument>
#include <QDBusMessage>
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
// A player that does not answer within this long counts as not running.
constexpr int answerMilliseconds = 2000;

QDBusMessage property(const QString& player, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        player, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << playerInterface << name;
    return get;
}

// Calls `answered` with the reply to `call` once it comes or its time is up, on this thread.
void whenAnswered(
    const QDBusConnection& bus, const QDBusMessage& call, std::function<void(const QDBusMessage&)> answered)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, answerMilliseconds));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            answered(finished->reply());
        });
}

// The players' answers to whether they play, in the players' order; the first that plays takes
// the command, else the first player.
struct TargetChoice {
    QStringList players;
    std::vector<std::optional<bool>> playing;
    std::function<void(const QString&)> chosen;

    // Chooses once every player before the first one playing has answered.
    void answered(size_t index, bool plays)
    {
        playing[index] = plays;
        for (size_t i = 0; i < playing.size(); ++i) {
            if (!playing[i])
                return;
            if (*playing[i])
                return choose(players.at(qsizetype(i)));
        }
        choose(players.first());
    }
    void choose(const QString& player)
    {
        if (const auto once = std::exchange(chosen, nullptr))
            once(player);
    }
};

// The questions of one artwork lookup still unanswered, and the first address found.
struct ArtworkLookup {
    qsizetype waiting = 0;
    std::optional<QUrl> address;
    std::function<void(std::optional<QUrl>)> done;
};

} // namespace

MprisMediaPlayerControl::MprisMediaPlayerControl(QDBusConnection sessionBus, const MprisNowPlayingWatcher& players)
    : m_bus(std::move(sessionBus))
    , m_players(players)
{
}

void MprisMediaPlayerControl::withPlayers(std::function<void(const QStringList&)> done) const
{
    if (!m_bus.isConnected()) {
        QTimer::singleShot(0, [done = std::move(done)] { done({}); });
        return;
    }
    const MprisNowPlayingWatcher& players = m_players;
    if (players.playersListed()) {
        QTimer::singleShot(0, &players, [&players, done = std::move(done)] { done(players.players()); });
        return;
    }
    QObject::connect(
        &players, &MprisNowPlayingWatcher::listed, &players,
        [&players, done = std::move(done)] { done(players.players()); }, Qt::SingleShotConnection);
}

void MprisMediaPlayerControl::send(Command command, std::function<void(bool)> done)
{
    const QDBusConnection bus = m_bus;
    withPlayers([bus, command, done = std::move(done)](const QStringList& players) {
        if (players.isEmpty())
            return done(false);
        const char* method = command == Command::playPause ? "PlayPause"
            : command == Command::next                     ? "Next"
                                                           : "Previous";
        auto choice = std::make_shared<TargetChoice>();
        choice->players = players;
        choice->playing.resize(size_t(players.size()));
        choice->chosen = [bus, method, done](const QString& target) {
            whenAnswered(bus,
                QDBusMessage::createMethodCall(target, objectPath, playerInterface, QString::fromLatin1(method)),
                [done](const QDBusMessage& reply) { done(reply.type() == QDBusMessage::ReplyMessage); });
        };
        // Every player is asked at once, so players that do not answer cost one wait, not one each.
        for (qsizetype i = 0; i < players.size(); ++i) {
            whenAnswered(bus, property(players.at(i), QStringLiteral("PlaybackStatus")),
                [choice, index = size_t(i)](const QDBusMessage& reply) {
                    choice->answered(index,
                        reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                            && reply.arguments().first().value<QDBusVariant>().variant().toString()
                                == QLatin1String("Playing"));
                });
        }
    });
}

void MprisMediaPlayerControl::artworkAddress(const QString& title, std::function<void(std::optional<QUrl>)> done)
{
    const QDBusConnection bus = m_bus;
    withPlayers([bus, title, done = std::move(done)](const QStringList& players) {
        if (players.isEmpty())
            return done(std::nullopt);
        auto lookup = std::make_shared<ArtworkLookup>();
        lookup->waiting = players.size();
        lookup->done = done;
        for (const QString& player : players) {
            whenAnswered(bus, property(player, QStringLiteral("Metadata")), [lookup, title](const QDBusMessage& reply) {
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
    });
}

} // namespace platform
