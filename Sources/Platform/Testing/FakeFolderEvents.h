#pragma once

#include "Platform/FolderEvents.h"

#include <QList>

#include <memory>

namespace platform {

// Folder events a test delivers by hand to the watches that are still alive.
class FakeFolderEvents : public FolderEvents {
public:
    std::unique_ptr<FolderWatch> watch(const QStringList& folders, Handler onEvents) override;

    // Hands the batch to every live watch of `folder`.
    void deliver(const QString& folder, const QList<FolderEvent>& batch);
    // The folders of every live watch, in the order the watches began.
    QList<QStringList> watchedFolders() const;

private:
    struct Entry {
        QStringList folders;
        Handler onEvents;
    };
    QList<std::shared_ptr<Entry>> m_entries;
};

} // namespace platform
