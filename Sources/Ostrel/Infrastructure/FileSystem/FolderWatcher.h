#pragma once

#include "Platform/FolderEvents.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace ostrel {

// Owns one watch on a list of folders and hands each batch of changes to one callback, on the
// main thread. Destroying it stops the watch.
class FolderWatcher {
public:
    using Change = std::function<void(const QList<platform::FolderEvent>& events)>;

    FolderWatcher(platform::FolderEvents& events, Change onChange);
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Stops the running watch, then watches `folders`; an empty list watches nothing.
    void watch(const QStringList& folders);
    void stop();

private:
    platform::FolderEvents& m_events;
    Change m_onChange;
    std::unique_ptr<platform::FolderWatch> m_watch;
};

} // namespace ostrel
