#include "OstrelCore/Support/SystemZone.h"

#include <QByteArray>
#include <QTimeZone>

#include <sys/stat.h>

#include <cstring>
#include <mutex>

namespace ostrel::SystemZone {

namespace {

// What the zone is read from, as far as a change shows: the variable's text and, for each file,
// its status (the link itself and what it points to).
QByteArray sourcesStamp()
{
    QByteArray stamp = qgetenv("TZ");
    stamp += '\0';
    const auto add = [&](const char* path, bool follow) {
        struct stat info;
        std::memset(&info, 0, sizeof info);
        if ((follow ? ::stat(path, &info) : ::lstat(path, &info)) != 0)
            info = {};
        const long long fields[] = {(long long)info.st_dev, (long long)info.st_ino, (long long)info.st_size,
            (long long)info.st_mtim.tv_sec, (long long)info.st_mtim.tv_nsec};
        stamp.append(reinterpret_cast<const char*>(fields), sizeof fields);
    };
    add("/etc/localtime", false);
    add("/etc/localtime", true);
    add("/etc/timezone", true);
    return stamp;
}

} // namespace

QTimeZone current()
{
    static std::mutex lock;
    static QByteArray resolvedFrom;
    static QTimeZone zone;
    const QByteArray stamp = sourcesStamp();
    std::lock_guard guard(lock);
    if (stamp != resolvedFrom || !zone.isValid()) {
        zone = QTimeZone::systemTimeZone();
        resolvedFrom = stamp;
    }
    return zone;
}

} // namespace ostrel::SystemZone
