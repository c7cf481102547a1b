#include "Platform/Linux/InotifyFolderEvents.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSocketNotifier>

#include <array>
#include <optional>

#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint32_t kMask
    = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

class InotifyWatch : public FolderWatch {
public:
    InotifyWatch(const QStringList& folders, FolderEvents::Handler onEvents)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_onEvents(std::move(onEvents))
    {
        if (m_fd < 0)
            return;
        for (const QString& folder : folders) {
            const QString path = QDir::cleanPath(QDir(folder).absolutePath());
            const int wd = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), kMask);
            if (wd >= 0 && !m_folders.contains(wd))
                m_folders.insert(wd, path);
        }
        m_notifier.emplace(m_fd, QSocketNotifier::Read);
        QObject::connect(&*m_notifier, &QSocketNotifier::activated, [this] { readEvents(); });
    }

    ~InotifyWatch() override
    {
        m_notifier.reset();
        if (m_fd >= 0)
            close(m_fd);
    }

    QStringList folders() const override { return m_folders.values(); }

private:
    void readEvents()
    {
        // Aligned as the kernel's records require; one read may hold many records.
        alignas(inotify_event) std::array<char, 16 * 1024> buffer;
        QList<FolderEvent> batch;
        for (;;) {
            const ssize_t length = read(m_fd, buffer.data(), buffer.size());
            if (length <= 0)
                break;
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                append(*event, batch);
            }
        }
        if (batch.isEmpty())
            return;
        // A copy, because the handler may end this watch.
        const FolderEvents::Handler handler = m_onEvents;
        handler(batch);
    }

    void append(const inotify_event& event, QList<FolderEvent>& batch)
    {
        const auto folder = m_folders.constFind(event.wd);
        if (folder == m_folders.cend())
            return;
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
            batch.append({FolderEvent::Kind::FolderGone, *folder});
            m_folders.erase(folder);
            return;
        }
        const QString path = *folder + QLatin1Char('/') + QFile::decodeName(event.name);
        if (event.mask & IN_CREATE)
            batch.append({FolderEvent::Kind::Created, path});
        else if (event.mask & IN_MOVED_TO)
            batch.append({FolderEvent::Kind::MovedIn, path});
        else if (event.mask & IN_MOVED_FROM)
            batch.append({FolderEvent::Kind::MovedOut, path});
        else if (event.mask & IN_DELETE)
            batch.append({FolderEvent::Kind::Removed, path});
        else if (event.mask & IN_CLOSE_WRITE)
            batch.append({FolderEvent::Kind::Written, path});
    }

    int m_fd;
    FolderEvents::Handler m_onEvents;
    QHash<int, QString> m_folders;
    std::optional<QSocketNotifier> m_notifier;
};

} // namespace

std::unique_ptr<FolderWatch> InotifyFolderEvents::watch(const QStringList& folders, Handler onEvents)
{
    return std::make_unique<InotifyWatch>(folders, std::move(onEvents));
}

} // namespace platform
