#pragma once

#include <QString>

class QDateTime;
class QLocale;

namespace ostrel {

// How long ago (or ahead) an instant lies, in words the locale uses for it: "now", "yesterday",
// "5 minutes ago", "in 2 hours". The largest whole unit is told, from years down to seconds.
struct RelativeDateText {
    static QString named(const QDateTime& instant, const QDateTime& now, const QLocale& locale);
};

} // namespace ostrel
