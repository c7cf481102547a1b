#pragma once

#include <QString>

#include <functional>

namespace ostrel {

// A file name that no existing file holds: the name itself when it is free, else the stem with
// " 2", " 3", … before the extension, as people name copies by hand.
struct UniqueFileName {
    // `extension` includes its dot (".md") and may be empty.
    static QString pick(
        const QString& stem, const QString& extension, const std::function<bool(const QString&)>& taken);
};

} // namespace ostrel
