#pragma once

#include <QString>

#include <memory>
#include <mutex>

namespace platform {

// One of Tavrin's own shared modules, loaded on first use: a module stands on libraries that would
// otherwise all be loaded and relocated at every start (FFmpeg's, the address book's), for a
// feature many starts never use. A module has one entry, a C function that makes its object.
class LoadableModule {
public:
    // `fileName` is looked for in the installed program's ../lib/tavrin, then at `buildTreePath`.
    LoadableModule(QString fileName, QString buildTreePath);

    // A new object from the module's entry `entry`, called with `arguments` (of exactly the entry's
    // parameter types), loading the module first; nothing when the module or its entry cannot be
    // loaded (error() then says why) or the entry makes nothing. Safe from any thread.
    template <typename T, typename... Arguments>
    std::unique_ptr<T> create(const char* entry, Arguments... arguments)
    {
        using Factory = T* (*)(Arguments...);
        const auto factory = reinterpret_cast<Factory>(symbol(entry));
        return std::unique_ptr<T>(factory ? factory(arguments...) : nullptr);
    }

    QString error() const;

    // Where the module is looked for, in order.
    QStringList candidates() const;

private:
    void* symbol(const char* name);

    QString m_fileName;
    QString m_buildTreePath;
    mutable std::mutex m_lock;
    // Never unloaded: objects the module made may outlive this.
    void* m_handle = nullptr;
    QString m_error;
};

} // namespace platform
