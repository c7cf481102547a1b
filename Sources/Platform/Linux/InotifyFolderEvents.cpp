#include "Platform/Linux/InotifyFolderEvents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <QThread>

#include <array>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint32_t kMask
    = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// One inotify descriptor and its watches, placed on any thread and read on the main one.
class Reader {
public:
    Reader(const QStringList& folders, FolderEvents::Handler onEvents)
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
        m_placed = m_folders.values();
    }

    ~Reader()
    {
        if (m_notifier && m_notifier->thread() != QThread::currentThread()) {
            // Ended off the main thread: the notifier goes on its own thread, the descriptor with it.
            m_notifier->disconnect();
            QObject::connect(m_notifier.get(), &QObject::destroyed, [fd = m_fd] { close(fd); });
            m_notifier.release()->deleteLater();
            return;
        }
        m_notifier.reset();
        if (m_fd >= 0)
            close(m_fd);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    const QStringList& placed() const { return m_placed; }

    // Reads the descriptor on the calling thread's event loop; the changes since the watches were
    // placed wait in it until then.
    void listen()
    {
        if (m_fd < 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    }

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
    QStringList m_placed;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

class InotifyWatch : public FolderWatch {
public:
    InotifyWatch(const QStringList& folders, FolderEvents::Handler onEvents)
        : m_reader(std::make_shared<Reader>(folders, std::move(onEvents)))
    {
        QObject* main = QCoreApplication::instance();
        if (main->thread() == QThread::currentThread()) {
            m_reader->listen();
            return;
        }
        QMetaObject::invokeMethod(
            main,
            [reader = std::weak_ptr<Reader>(m_reader)] {
                if (const std::shared_ptr<Reader> live = reader.lock())
                    live->listen();
            },
            Qt::QueuedConnection);
    }

    QStringList folders() const override { return m_reader->placed(); }

private:
    std::shared_ptr<Reader> m_reader;
};

} // namespace

std::unique_ptr<FolderWatch> InotifyFolderEvents::watch(const QStringList& folders, Handler onEvents)
{
    return std::make_unique<InotifyWatch>(folders, std::move(onEvents));
}

} // namespace platform
