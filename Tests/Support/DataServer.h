#pragma once

#include "Support/ChildProcess.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class SessionBus;

// Points the data server at a fresh home for as long as it lives; set before the bus starts, so
// the services the bus activates inherit it.
class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    std::string filePath(const char* name) const;

private:
    static std::vector<std::pair<const char*, const char*>> folders();
    QTemporaryDir m_dir;
};

// Evolution Data Server's source registry and address-book factory, started on the private bus
// (rather than left to the bus's activation) so the test knows they are up before it asks, and
// ends them. The factory starts only once the registry owns its name: started together, the
// factory's first call has the bus activate a second registry, and the loser of that race can take
// the factory down with it. What both print goes to `log`.
class DataServer {
public:
    DataServer(const SessionBus& bus, std::string log);
    bool isUp() const { return m_up; }
    QByteArray log() const;

private:
    std::string m_log;
    ChildProcess m_registry;
    bool m_up;
    std::unique_ptr<ChildProcess> m_books;
};

} // namespace testsupport
