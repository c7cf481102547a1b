#pragma once

#include <functional>
#include <string>
#include <vector>

class Heartbeat;
class RunningTavrin;

// One thing a person does with the running application, driven as they would drive it, with the
// pauses a person makes (during which the application's own timers and answers come in).
struct Flow {
    std::string name;
    std::function<void(RunningTavrin&, Heartbeat&)> run;
    // How long the start's own steps run before the flow is measured; none for the start itself.
    int afterStartMs = 6000;
};

// Every flow the harness measures, in a fixed order.
const std::vector<Flow>& flows();
