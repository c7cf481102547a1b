#pragma once

#include "OstrelCore/Capture/ClipboardItem.h"
#include "ViewKit/View.h"

#include <QDateTime>

#include <functional>

namespace ostrel {

class AppModel;

// One entry of the clipboard history: a preview, a title and where and when it was copied; on
// hover the pin and remove buttons. A click copies it again, a double click picks it.
struct ClipboardRow {
    // The hint a screen reader gives for the row.
    static inline const QString accessibilityHint = QStringLiteral("Copies this item again");

    ClipboardItem item;
    AppModel& model;
    bool selected = false;
    std::function<void()> choose;
    // The moment the ages are told from: the list's, the same for every row however much later
    // the row is built (scrolled into view, hovered).
    QDateTime now;

    // A text on one line, an image by its size, files by name or count.
    static QString title(const ClipboardItem& item);
    // The source application and how long ago, or only how long ago.
    static QString detail(const ClipboardItem& item, const QDateTime& now);
    static QString symbol(ClipboardKind kind);

    viewkit::View body() const;

private:
    viewkit::View preview() const;
};

} // namespace ostrel
