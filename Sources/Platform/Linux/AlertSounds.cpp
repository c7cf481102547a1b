#include "Platform/Linux/AlertSounds.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace platform {

namespace {

struct Partial {
    double frequency;
    double amplitude;
    double decay; // per second
};

// A struck glass: a bright fundamental with inharmonic overtones that die away faster.
QByteArray glass()
{
    constexpr Partial partials[]
        = {{1318.5, 0.55, 4.0}, {2637.0, 0.25, 7.0}, {3951.0, 0.12, 11.0}, {5274.0, 0.06, 16.0}};
    constexpr double seconds = 1.0;
    constexpr double attack = 0.004;
    const int count = static_cast<int>(seconds * AlertSounds::kSampleRate);
    QByteArray data(count * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(data.data());
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / AlertSounds::kSampleRate;
        double value = 0;
        for (const Partial& p : partials)
            value += p.amplitude * std::exp(-p.decay * t) * std::sin(2 * std::numbers::pi * p.frequency * t);
        value *= std::min(1.0, t / attack);
        qToLittleEndian(static_cast<qint16>(std::lround(std::clamp(value, -1.0, 1.0) * 32767)), out + i);
    }
    return data;
}

} // namespace

bool AlertSounds::has(const QString& name)
{
    return name == QLatin1String("Glass");
}

std::optional<QByteArray> AlertSounds::samples(const QString& name)
{
    if (has(name))
        return glass();
    return std::nullopt;
}

} // namespace platform
