#include "Support/HungPeer.h"

#include <stdexcept>

namespace testsupport {

std::unique_ptr<ChildProcess> startHungPeer(const std::vector<std::string>& names, const QString& address)
{
    std::vector<std::string> command {HUNG_BUS_PEER};
    command.insert(command.end(), names.begin(), names.end());
    std::vector<std::string> environment;
    if (!address.isEmpty())
        environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + address.toStdString());
    auto peer = std::make_unique<ChildProcess>(command, environment);
    if (peer->readLine() != "ready")
        throw std::runtime_error("the hung services did not take their names");
    return peer;
}

} // namespace testsupport
