#pragma once

#include "OstrelCore/Monitor/AppIdentity.h"

#include <QHash>
#include <QString>

namespace ostrel {

// What the desktop knows about applications at the moment of a sample: the installed
// applications by desktop-entry id, and the processes that own a window of a known application.
struct ApplicationIndex {
    QHash<QString, AppIdentity> byDesktopId;
    QHash<qint32, AppIdentity> windowOwners;
};

} // namespace ostrel
