#include "Platform/Linux/SysfsBacklight.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::optional<qint64> readNumber(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 value = file.read(64).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The kernel's interfaces that drive the panel itself come first; "raw" is a graphics card's
// register, which works but may skip what the firmware does on top.
int preference(const QString& type)
{
    if (type == QLatin1String("firmware"))
        return 0;
    if (type == QLatin1String("platform"))
        return 1;
    if (type == QLatin1String("raw"))
        return 2;
    return 3;
}

} // namespace

SysfsBacklight::SysfsBacklight(QString root, QDBusConnection systemBus)
    : m_root(std::move(root))
    , m_systemBus(std::move(systemBus))
{
}

std::optional<float> SysfsBacklight::level()
{
    const auto device = builtIn();
    if (!device)
        return std::nullopt;
    return float(std::clamp(device->brightness, qint64(0), device->maximum)) / float(device->maximum);
}

bool SysfsBacklight::setLevel(float level)
{
    const auto device = builtIn();
    if (!device)
        return false;
    const auto value = quint32(std::lround(std::clamp(level, 0.0f, 1.0f) * float(device->maximum)));
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1/session/auto"), QStringLiteral("org.freedesktop.login1.Session"),
        QStringLiteral("SetBrightness"));
    call << QStringLiteral("backlight") << device->name << value;
    return m_systemBus.call(call, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

std::optional<SysfsBacklight::Device> SysfsBacklight::builtIn() const
{
    std::optional<Device> best;
    int bestPreference = 0;
    const QDir root(m_root);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root.filePath(name));
        const auto brightness = readNumber(dir.filePath(QStringLiteral("brightness")));
        const auto maximum = readNumber(dir.filePath(QStringLiteral("max_brightness")));
        if (!brightness || !maximum || *maximum <= 0)
            continue;
        QFile typeFile(dir.filePath(QStringLiteral("type")));
        const QString type
            = typeFile.open(QIODevice::ReadOnly) ? QString::fromLatin1(typeFile.readAll().trimmed()) : QString();
        if (!best || preference(type) < bestPreference) {
            best = Device {name, *brightness, *maximum};
            bestPreference = preference(type);
        }
    }
    return best;
}

} // namespace platform
