#include "Platform/Linux/SysfsBacklight.h"

#include "Platform/WhenReady.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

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
    m_reader.setMaxThreadCount(1);
    read();
}

std::optional<float> SysfsBacklight::level()
{
    const std::optional<Device> device = m_device;
    // Another program may change it too: the next question hears of that.
    read();
    if (!device)
        return std::nullopt;
    return float(std::clamp(device->brightness, qint64(0), device->maximum)) / float(device->maximum);
}

bool SysfsBacklight::setLevel(float level)
{
    if (!m_device)
        return false;
    const auto value = quint32(std::lround(std::clamp(level, 0.0f, 1.0f) * float(m_device->maximum)));
    m_device->brightness = value;
    ++m_sets;
    ++m_unanswered;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1/session/auto"), QStringLiteral("org.freedesktop.login1.Session"),
        QStringLiteral("SetBrightness"));
    call << QStringLiteral("backlight") << m_device->name << value;
    auto* sent = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call, 2000), &m_lifetime);
    QObject::connect(sent, &QDBusPendingCallWatcher::finished, &m_lifetime, [this](QDBusPendingCallWatcher* answered) {
        answered->deleteLater();
        --m_unanswered;
        // What logind made of it, refused or taken.
        read();
    });
    return true;
}

void SysfsBacklight::read()
{
    if (m_reading.isRunning()) {
        m_readAgain = true;
        return;
    }
    m_readAgain = false;
    m_reading = QtConcurrent::run(&m_reader, &SysfsBacklight::builtIn, m_root);
    whenReady(m_reading, &m_lifetime, [this, sets = m_sets](const std::optional<Device>& device) {
        // The panel may not have the level last set yet while logind has not answered.
        if (sets == m_sets && m_unanswered == 0)
            m_device = device;
        if (m_readAgain || sets != m_sets)
            read();
    });
}

std::optional<SysfsBacklight::Device> SysfsBacklight::builtIn(const QString& rootPath)
{
    std::optional<Device> best;
    int bestPreference = 0;
    const QDir root(rootPath);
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
