#include "Platform/Linux/TimeZoneWatch.h"

#include "Platform/WhenReady.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QtConcurrent/QtConcurrentRun>

#include <array>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A link or file put in the folder's place of the zone, or the file there written.
constexpr uint32_t kFolderEvents
    = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB;
// The file the link reaches written in place, as a new zone database does.
constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// A zone file is a few kilobytes; anything far larger is not one and is known by its stat alone.
constexpr qint64 kLargestZoneFile = 1 << 20;

// What the link names, and the file it reaches: which it is, when it was written and what it holds.
// The content counts because a rewrite of the same size can keep the timestamp, which is only as fine
// as the kernel's clock tick. Opened without waiting, so that a pipe in its place holds nothing up;
// only a regular file is read.
QByteArray fingerprint(const QString& localtimePath)
{
    QByteArray fingerprint = QFile::encodeName(QFileInfo(localtimePath).symLinkTarget());
    const int file = ::open(QFile::encodeName(localtimePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return fingerprint;
    struct stat zone { };
    if (::fstat(file, &zone) == 0) {
        for (const qint64 part : {qint64(zone.st_dev), qint64(zone.st_ino), qint64(zone.st_size),
                 qint64(zone.st_mtim.tv_sec), qint64(zone.st_mtim.tv_nsec)})
            fingerprint += ' ' + QByteArray::number(part);
        if (S_ISREG(zone.st_mode) && zone.st_size <= kLargestZoneFile) {
            QFile content;
            if (content.open(file, QIODevice::ReadOnly))
                fingerprint += ' ' + QCryptographicHash::hash(content.readAll(), QCryptographicHash::Sha1).toHex();
        }
    }
    ::close(file);
    return fingerprint;
}

} // namespace

TimeZoneWatch::TimeZoneWatch(const QString& localtimePath, QObject* parent)
    : QObject(parent)
    , m_path(localtimePath)
    , m_name(QFile::encodeName(QFileInfo(localtimePath).fileName()))
    , m_events(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    m_reader.setMaxThreadCount(1);
    if (m_events < 0)
        return;
    // Watched before the first reading, so that a change made after the start is seen even when
    // that reading already shows it.
    inotify_add_watch(m_events, QFile::encodeName(QFileInfo(localtimePath).absolutePath()).constData(), kFolderEvents);
    inotify_add_watch(m_events, QFile::encodeName(localtimePath).constData(), kFileEvents);
    m_notifier = new QSocketNotifier(m_events, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TimeZoneWatch::eventsArrived);
    read();
}

TimeZoneWatch::~TimeZoneWatch()
{
    // Readings not begun are dropped; the one under way ends with its stat.
    m_reader.clear();
    m_reader.waitForDone();
    delete m_notifier;
    if (m_events >= 0)
        ::close(m_events);
}

void TimeZoneWatch::eventsArrived()
{
    // Aligned as the kernel's records require; one read may hold many records.
    alignas(inotify_event) std::array<char, 4096> buffer;
    bool zone = false;
    for (ssize_t length; (length = ::read(m_events, buffer.data(), buffer.size())) > 0;) {
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // The file's own events carry no name; of the folder's, only the zone's name counts.
            zone = zone || event->len == 0 || m_name == event->name;
        }
    }
    if (!zone)
        return;
    if (!m_zone)
        m_changedBeforeFirstReading = true;
    read();
}

void TimeZoneWatch::read()
{
    ++m_readingsOwed;
    whenReady(QtConcurrent::run(&m_reader,
                  [events = m_events, path = m_path] {
                      inotify_add_watch(events, QFile::encodeName(path).constData(), kFileEvents);
                      return fingerprint(path);
                  }),
        this, [this](const QByteArray& now) { readingArrived(now); });
}

void TimeZoneWatch::readingArrived(const QByteArray& now)
{
    --m_readingsOwed;
    if (!m_zone) {
        if (m_readingsOwed > 0)
            return;
        m_zone = now;
        if (std::exchange(m_changedBeforeFirstReading, false))
            emit changed();
        return;
    }
    if (now == *m_zone)
        return;
    m_zone = now;
    emit changed();
}

} // namespace platform
