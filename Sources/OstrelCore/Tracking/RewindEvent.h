#pragma once

#include "OstrelCore/Capture/ClipboardItem.h"
#include "OstrelCore/Capture/ShelfItem.h"

#include <QDateTime>
#include <QString>

#include <variant>

namespace ostrel {

// One thing captured during the day, placed on the rewind's time line.
struct RewindEvent {
    enum class Kind { screenshot, voiceNote, file, copy };

    // "shelf-" or "copy-" followed by the item's id.
    QString id;
    QDateTime time;
    Kind kind = Kind::file;
    // The shelf item of the first three kinds, the clipboard item of a copy.
    std::variant<ShelfItem, ClipboardItem> item;

    // A screen recording counts as a screenshot, a voice recording as a voice note.
    static RewindEvent fromShelf(const ShelfItem& item);
    static RewindEvent fromCopy(const ClipboardItem& item);

    bool operator==(const RewindEvent&) const = default;
};

size_t qHash(const RewindEvent& event, size_t seed = 0);

} // namespace ostrel
