#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// Writes defaults files on a thread of its own, so that a write never waits on the disk. A file's
// saves run in the order asked, and a burst of them while one is under way gives one more save, of
// the last state. One saver serves every open file; the last of them to go takes it down, and it
// ends every save still owed first.
class DefaultsSaver {
public:
    // The saver of the open files, made when the first is opened.
    static std::shared_ptr<DefaultsSaver> shared();

    DefaultsSaver();
    ~DefaultsSaver();
    DefaultsSaver(const DefaultsSaver&) = delete;
    DefaultsSaver& operator=(const DefaultsSaver&) = delete;

    // Saves `values` as the whole content of the INI file at `path`.
    void save(const QString& path, const QVariantMap& values);
    // The state of `path` still owed to the disk, which a new reader takes instead of the file.
    std::optional<QVariantMap> owed(const QString& path) const;

private:
    struct Owed {
        QVariantMap values;
        quint64 generation = 0;
    };

    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    QHash<QString, Owed> m_owed;
    std::vector<QString> m_queue;
    quint64 m_generation = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
