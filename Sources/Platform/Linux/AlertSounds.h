#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The named alert sounds, synthesised rather than shipped: the same samples every time.
struct AlertSounds {
    static constexpr int kSampleRate = 44100;

    static bool has(const QString& name);
    // Mono signed 16-bit little-endian samples at kSampleRate; absent for an unknown name.
    static std::optional<QByteArray> samples(const QString& name);
};

} // namespace platform
