#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

class AppModel;

// The machine's memory in use and the applications that use the most, largest first.
struct MemoryView {
    AppModel& model;

    static constexpr int shownRows = 14;

    // "<used> of <total> in use", or "Measuring…" before the first reading.
    static QString subtitle(quint64 usedBytes, quint64 totalBytes);

    viewkit::View body() const;
};

} // namespace ostrel
