#pragma once

#include "Support/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Openbox managing the test's private X server, started once for the whole executable.
class WindowManager {
public:
    static void start();
    static void stop();

    // Whether the window manager lists the window as one of its clients.
    static bool manages(unsigned long window);
    // Runs xdotool with the arguments to its end; true when it succeeds.
    static bool xdotool(const std::vector<std::string>& arguments);

private:
    static std::unique_ptr<ChildProcess> s_openbox;
};

} // namespace testsupport
