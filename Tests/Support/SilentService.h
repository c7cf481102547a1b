#pragma once

#include <QStringList>

struct DBusConnection;

namespace testsupport {

// A desktop service that hangs: it owns its names on the session bus and takes every call made to
// them, but never reads one, so each caller waits until its own time-out. Going away, it leaves
// the bus, and every call still waiting gets the bus's error at once.
class SilentService {
public:
    explicit SilentService(const QStringList& names);
    ~SilentService();
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;

private:
    DBusConnection* m_connection = nullptr;
};

} // namespace testsupport
