#include "Ostrel/Infrastructure/FileSystem/FolderWatcher.h"

namespace ostrel {

FolderWatcher::FolderWatcher(platform::FolderEvents& events, Change onChange)
    : m_events(events)
    , m_onChange(std::move(onChange))
{
}

FolderWatcher::~FolderWatcher() = default;

void FolderWatcher::watch(const QStringList& folders)
{
    stop();
    if (folders.isEmpty())
        return;
    m_watch = m_events.watch(folders, [this](const QList<platform::FolderEvent>& events) { m_onChange(events); });
}

void FolderWatcher::stop()
{
    m_watch.reset();
}

} // namespace ostrel
