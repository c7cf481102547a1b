#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <optional>

class QSocketNotifier;

namespace platform {

// Tells when the system's time zone, the link or file at `localtimePath`, changes: replaced (a new
// link renamed over it, as tools do) or rewritten in place. The zone is looked at on a thread of its
// own; the main thread only reads the kernel's events.
class TimeZoneWatch final : public QObject {
    Q_OBJECT
public:
    explicit TimeZoneWatch(const QString& localtimePath, QObject* parent = nullptr);
    ~TimeZoneWatch() override;

signals:
    void changed();

private:
    void eventsArrived();
    // Watches the zone file again, since a replaced one drops out of its watch, and reads it.
    void read();
    void readingArrived(const QByteArray& now);

    QString m_path;
    QByteArray m_name;
    int m_events = -1;
    QSocketNotifier* m_notifier = nullptr;
    // The zone's fingerprint as last read; none until the first reading is in.
    std::optional<QByteArray> m_zone;
    // A change of the zone seen before its first reading was in, which that reading may or may not
    // show: told once the readings asked for until then are in.
    bool m_changedBeforeFirstReading = false;
    int m_readingsOwed = 0;
    // One thread: the readings answer in the order they were asked.
    QThreadPool m_reader;
};

} // namespace platform
