#include "Platform/Linux/MprisNowPlayingWatcher.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <algorithm>

namespace platform {

namespace {

const QString watchedInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString playerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");

} // namespace

MprisNowPlayingWatcher::MprisNowPlayingWatcher(QDBusConnection bus, QObject* parent)
    : NowPlayingWatcher(parent)
{
    // Each subscription waits for the bus's answer: they are made once the event loop runs, so that
    // the start does not wait on them.
    QMetaObject::invokeMethod(
        this, [this, bus] { subscribe(bus); }, Qt::QueuedConnection);
}

void MprisNowPlayingWatcher::subscribe(QDBusConnection bus)
{
    // Every player publishes on the same path; the interface named in the signal is the player's.
    bus.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), {watchedInterface}, QString(), this,
        SLOT(propertiesChanged(QDBusMessage)));
    bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
        SLOT(nameOwnerChanged(QString, QString, QString)));
    // The players already running; the bus answers after every name change it sent before.
    const QDBusPendingCall names = bus.asyncCall(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
    auto* const answer = new QDBusPendingCallWatcher(names, this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QStringList> reply = *call;
        // A bus that does not answer lists no player; those that come later are still followed.
        if (!reply.isError()) {
            for (const QString& name : reply.value()) {
                if (name.startsWith(playerPrefix))
                    namePresent(name, true);
            }
        }
        m_listed = true;
        emit listed();
    });
}

void MprisNowPlayingWatcher::propertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || arguments.at(0).toString() != watchedInterface)
        return;
    // Only what changed is sent: a signal without the status leaves the player's entry as it was.
    const QVariantMap changed = qdbus_cast<QVariantMap>(arguments.at(1));
    const auto status = changed.constFind(QStringLiteral("PlaybackStatus"));
    if (status == changed.constEnd())
        return;
    m_players.insert(message.service(), status->typeId() == QMetaType::QString && status->toString() == u"Playing");
}

void MprisNowPlayingWatcher::nameOwnerChanged(const QString& name, const QString&, const QString& newOwner)
{
    // A connection that closed takes its player's state with it.
    if (newOwner.isEmpty())
        m_players.remove(name);
    if (name.startsWith(playerPrefix))
        namePresent(name, !newOwner.isEmpty());
}

void MprisNowPlayingWatcher::namePresent(const QString& name, bool present)
{
    const bool before = anyPlayer();
    if (present)
        m_names.insert(name);
    else
        m_names.remove(name);
    if (anyPlayer() != before)
        emit anyPlayerChanged(anyPlayer());
}

QStringList MprisNowPlayingWatcher::players() const
{
    QStringList names(m_names.cbegin(), m_names.cend());
    names.sort();
    return names;
}

bool MprisNowPlayingWatcher::playing() const
{
    return std::any_of(m_players.cbegin(), m_players.cend(), [](bool playing) { return playing; });
}

} // namespace platform
