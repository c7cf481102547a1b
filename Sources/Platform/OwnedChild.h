#pragma once

class QProcess;

namespace platform {

// Makes a helper process that `process` starts end with Tavrin, however Tavrin ends: the kernel
// sends it SIGTERM when the thread that started it is gone, and it ends at once should Tavrin be
// gone already by the time it runs. Only for Tavrin's own helpers, started from the main thread
// (which lives as long as the process); never for what the user opens, which outlives Tavrin.
void endWithTavrin(QProcess& process);

} // namespace platform
