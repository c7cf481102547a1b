#include "Platform/Testing/FakeFolderEvents.h"

#include <mutex>

namespace platform {

namespace {

// Watches may begin on a worker.
std::mutex entriesLock;

class FakeWatch : public FolderWatch {
public:
    explicit FakeWatch(std::shared_ptr<void> entry, QStringList folders)
        : m_entry(std::move(entry))
        , m_folders(std::move(folders))
    {
    }
    QStringList folders() const override { return m_folders; }

private:
    std::shared_ptr<void> m_entry; // keeps the fake's record alive exactly as long as the watch
    QStringList m_folders;
};

} // namespace

std::unique_ptr<FolderWatch> FakeFolderEvents::watch(const QStringList& folders, Handler onEvents)
{
    auto entry = std::make_shared<Entry>(Entry {folders, std::move(onEvents)});
    const std::lock_guard guard(entriesLock);
    m_entries.append(entry);
    return std::make_unique<FakeWatch>(entry, folders);
}

void FakeFolderEvents::deliver(const QString& folder, const QList<FolderEvent>& batch)
{
    QList<std::shared_ptr<Entry>> entries;
    {
        const std::lock_guard guard(entriesLock);
        m_entries.removeIf([](const auto& entry) { return entry.use_count() == 1; });
        entries = m_entries;
    }
    for (const auto& entry : entries)
        if (entry->folders.contains(folder))
            entry->onEvents(batch);
}

QList<QStringList> FakeFolderEvents::watchedFolders() const
{
    QList<QStringList> result;
    const std::lock_guard guard(entriesLock);
    for (const auto& entry : m_entries)
        if (entry.use_count() > 1)
            result.append(entry->folders);
    return result;
}

} // namespace platform
