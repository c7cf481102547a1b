#pragma once

#include "Platform/SystemSound.h"

#include <QStringList>

namespace platform {

// Records the sounds played; knows the same names as the real one.
class FakeSystemSound final : public SystemSound {
public:
    bool play(const QString& name) override;
    bool playPcm(const QByteArray& pcm16, int sampleRate) override;

    QStringList played;
    // The sample rate of every clip played; none plays while `clipsPlay` is off.
    QList<int> clips;
    bool clipsPlay = true;
};

} // namespace platform
