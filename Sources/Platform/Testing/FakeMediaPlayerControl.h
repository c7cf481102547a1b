#pragma once

#include "Platform/MediaPlayerControl.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimer>

namespace platform {

// Records the commands it takes while `playerRunning` says a player is there, and answers
// artwork questions from `artwork`; like players on the bus, it answers later.
class FakeMediaPlayerControl final : public MediaPlayerControl {
public:
    void send(Command command, std::function<void(bool)> done) override
    {
        if (playerRunning)
            sent.append(command);
        QTimer::singleShot(0, [done = std::move(done), taken = playerRunning] { done(taken); });
    }

    void artworkAddress(const QString& title, std::function<void(std::optional<QUrl>)> done) override
    {
        asked.append(title);
        const std::optional<QUrl> address
            = artwork.contains(title) ? std::optional(artwork.value(title)) : std::nullopt;
        QTimer::singleShot(0, [done = std::move(done), address] { done(address); });
    }

    bool playerRunning = true;
    QList<Command> sent;
    // The artwork address each title's player publishes, and the titles asked about.
    QHash<QString, QUrl> artwork;
    QStringList asked;
};

} // namespace platform
