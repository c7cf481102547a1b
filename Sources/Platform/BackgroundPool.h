#pragma once

class QThreadPool;

namespace platform {

// Where our own work that may wait (on the disk, the X server, the bus, a child process) runs.
// Never Qt's global pool: the raster painter splits large fills across that pool and waits for
// the pieces, so one of our tasks waiting there would hold up painting. Like the global pool,
// it is waited for when the application ends.
QThreadPool* backgroundPool();

} // namespace platform
