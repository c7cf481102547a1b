#pragma once

#include "OstrelCore/Capture/ClipboardContent.h"
#include "OstrelCore/Capture/ClipboardItem.h"
#include "OstrelCore/Capture/ItemStore.h"

namespace ostrel {

// The clipboard history in `clipboard_items`, one row per content hash, with image files
// (<directory>/<UUID>.png) in a folder of its own.
class ClipboardStore final : public ItemStore<ClipboardItem> {
public:
    // Stored texts are cut to this many characters (as the user sees them).
    static constexpr qint64 maxTextLength = 20000;
    // Larger images are not stored.
    static constexpr qint64 maxImageBytes = 25 * 1024 * 1024;

    ClipboardStore(DatabaseManager& db, const QString& directory);

    // Records a copy. A repeat of stored content only moves that row to the top (and takes the
    // new source application when one is given). None for a blank text, no files or an image over
    // the limit, and nothing is stored then.
    std::optional<ClipboardItem> add(
        const ClipboardContent& content, const std::optional<QString>& sourceApp, const QDateTime& at, qint64 limit);
    // Moves an entry back to the top of the history when it is used again.
    void touch(const QString& id, const QDateTime& at);

private:
    std::optional<QString> ownedEntry(const ClipboardItem& item) const override;
    std::optional<ClipboardItem> withHash(const QString& hash) const;
};

} // namespace ostrel
