#pragma once

#include "Platform/FolderEvents.h"

namespace platform {

// Folder events from inotify; each watch owns one inotify descriptor read on the main thread,
// whichever thread placed its watches.
class InotifyFolderEvents : public FolderEvents {
public:
    std::unique_ptr<FolderWatch> watch(const QStringList& folders, Handler onEvents) override;
};

} // namespace platform
