#pragma once

#include "OstrelCore/Capture/ItemStore.h"
#include "OstrelCore/Capture/ShelfItem.h"

namespace ostrel {

// The shelf: files at hand in `shelf_items`, and the shelf's own copies, each in a folder of its
// own (<directory>/<UUID>/<name>) that goes with its item.
class ShelfStore final : public ItemStore<ShelfItem> {
public:
    ShelfStore(DatabaseManager& db, const QString& directory);

    // An owned copy of the file; none when a copy of that file is on the shelf already.
    std::optional<ShelfItem> addCopy(const QString& sourcePath, ShelfKind kind, const QDateTime& at, qint64 limit);
    // A fresh place for a file the application is about to write into the shelf and then add with
    // addOwned: a new folder, and `name` made safe as a file name ("Untitled" when nothing is left).
    QString newOwnedLocation(const QString& name) const;
    // A file the application wrote inside the shelf folder; voice notes start pinned. Throws
    // OstrelError::invalid for a file outside the folder.
    ShelfItem addOwned(const QString& filePath, ShelfKind kind, const QDateTime& at, qint64 limit);
    // The outside file itself, not copied; none when it is on the shelf already.
    std::optional<ShelfItem> addReference(const QString& filePath, const QDateTime& at, qint64 limit);

private:
    std::optional<QString> ownedEntry(const ShelfItem& item) const override;
    bool contains(const QString& column, const QString& path) const;
};

} // namespace ostrel
