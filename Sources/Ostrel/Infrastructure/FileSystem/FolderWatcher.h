#pragma once

#include "Platform/FolderEvents.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace ostrel {

// Owns one watch on a list of folders and hands each batch of changes to one callback, on the
// main thread. The watch is placed by a Placer, on any thread (placing looks at the disk), and
// taken over here; destroying the watcher stops it.
class FolderWatcher {
public:
    using Change = std::function<void(const QList<platform::FolderEvent>& events)>;

    // Places watches whose changes reach the watcher's callback for as long as the watcher lives.
    // A copy may be used on any thread.
    class Placer {
    public:
        // None for an empty list, which watches nothing, and once the watcher is gone: the folder
        // events it placed through may be gone too.
        std::shared_ptr<platform::FolderWatch> place(const QStringList& folders) const;

    private:
        friend class FolderWatcher;
        struct Events;
        Placer(std::shared_ptr<Events> events, std::weak_ptr<const Change> onChange);

        std::shared_ptr<Events> m_events;
        std::weak_ptr<const Change> m_onChange;
    };

    FolderWatcher(platform::FolderEvents& events, Change onChange);
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    Placer placer() const { return Placer(m_events, m_onChange); }
    // Stops the running watch once `placed` runs in its stead, so nothing between them is missed.
    void adopt(std::shared_ptr<platform::FolderWatch> placed);

private:
    std::shared_ptr<Placer::Events> m_events;
    std::shared_ptr<const Change> m_onChange;
    std::shared_ptr<platform::FolderWatch> m_watch;
};

} // namespace ostrel
