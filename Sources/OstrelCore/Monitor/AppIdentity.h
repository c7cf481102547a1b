#pragma once

#include <QString>

namespace ostrel {

// A known application as the memory rows show it: its bundle path (the desktop entry's file, or
// the executable when it has none) and its name.
struct AppIdentity {
    QString bundlePath;
    QString name;

    bool operator==(const AppIdentity&) const = default;
};

} // namespace ostrel
