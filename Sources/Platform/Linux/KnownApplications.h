#pragma once

#include <QString>

namespace platform {

// The one table from well-known Linux application ids (desktop-entry ids, Flatpak ids) to the
// identifiers the application's own rules list (browsers, meeting apps, messengers, mail and
// writing applications, players).
struct KnownApplications {
    // The listed identifier for `linuxId` (ignoring case), or `linuxId` itself when it has none.
    static QString identifier(const QString& linuxId);
};

} // namespace platform
