#include "Support/AccessibilityBus.h"

#include "Support/SessionBus.h"

#include <stdexcept>

namespace testsupport {

AccessibilityBus::AccessibilityBus(const SessionBus& session)
    : m_launcher(std::make_unique<ChildProcess>(
        std::vector<std::string> {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
        std::vector<std::string> {"GSETTINGS_BACKEND=memory"}))
{
    if (!session.waitForName(QStringLiteral("org.a11y.Bus")))
        throw std::runtime_error("the accessibility bus launcher did not start");
}

} // namespace testsupport
