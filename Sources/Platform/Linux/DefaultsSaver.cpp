#include "Platform/Linux/DefaultsSaver.h"

#include <QSaveFile>
#include <QSettings>

#include <algorithm>

namespace platform {

namespace {

// Why QSettings, which gives no reason of its own, could not write `path`.
QString failure(const QString& path, QSettings::Status status)
{
    if (status == QSettings::FormatError)
        return QStringLiteral("its content is not in the INI format");
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    return QStringLiteral("its lock file %1.lock could not be taken").arg(path);
}

// QSettings writes the file atomically, through a file of its own renamed over it.
void write(const QString& path, const QVariantMap& values)
{
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        file.setValue(value.key(), value.value());
    file.sync();
    if (file.status() != QSettings::NoError)
        qWarning(
            "Tavrin couldn't save its settings to %s: %s", qPrintable(path), qPrintable(failure(path, file.status())));
}

} // namespace

std::shared_ptr<DefaultsSaver> DefaultsSaver::shared()
{
    static std::weak_ptr<DefaultsSaver> current;
    std::shared_ptr<DefaultsSaver> saver = current.lock();
    if (!saver) {
        saver = std::make_shared<DefaultsSaver>();
        current = saver;
    }
    return saver;
}

DefaultsSaver::DefaultsSaver()
    : m_thread([this] { run(); })
{
}

DefaultsSaver::~DefaultsSaver()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void DefaultsSaver::save(const QString& path, const QVariantMap& values)
{
    {
        const std::lock_guard lock(m_mutex);
        m_owed.insert(path, Owed {values, ++m_generation});
        if (std::find(m_queue.cbegin(), m_queue.cend(), path) != m_queue.cend())
            return;
        m_queue.push_back(path);
    }
    m_wake.notify_one();
}

std::optional<QVariantMap> DefaultsSaver::owed(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_owed.constFind(path);
    if (found == m_owed.constEnd())
        return std::nullopt;
    return found->values;
}

void DefaultsSaver::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        const QString path = m_queue.front();
        m_queue.erase(m_queue.begin());
        const Owed saving = m_owed.value(path);
        lock.unlock();
        write(path, saving.values);
        lock.lock();
        // A failed save is not owed any more either: the values stay with their readers, and the
        // next change saves them all again.
        if (m_owed.value(path).generation == saving.generation)
            m_owed.remove(path);
    }
}

} // namespace platform
