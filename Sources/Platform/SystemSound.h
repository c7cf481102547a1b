#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The short alert sounds the application plays, by name ("Glass" ends a countdown).
class SystemSound {
public:
    virtual ~SystemSound() = default;

    // Starts playing and returns at once; false when the name is unknown or nothing can play.
    virtual bool play(const QString& name) = 0;
    // Plays mono 16-bit samples at full volume and returns at once; false when nothing can play.
    virtual bool playPcm(const QByteArray& pcm16, int sampleRate) = 0;
};

} // namespace platform
