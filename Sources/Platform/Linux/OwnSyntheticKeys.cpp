#include "Platform/Linux/OwnSyntheticKeys.h"

#include <QDeadlineTimer>
#include <QList>

#include <mutex>

namespace platform {

namespace {

struct Sent {
    quint32 keycode = 0;
    bool press = false;
    QDeadlineTimer lapses;
};

QList<Sent>& pending()
{
    static QList<Sent> list;
    return list;
}

std::mutex& pendingLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void OwnSyntheticKeys::sent(quint32 keycode, bool press)
{
    const std::lock_guard lock(pendingLock());
    pending().append({keycode, press, QDeadlineTimer(2000)});
}

bool OwnSyntheticKeys::claim(quint32 keycode, bool press)
{
    const std::lock_guard lock(pendingLock());
    QList<Sent>& list = pending();
    list.removeIf([](const Sent& entry) { return entry.lapses.hasExpired(); });
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].keycode == keycode && list[i].press == press) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace platform
