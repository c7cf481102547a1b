#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <optional>

namespace ostrel {

// The web sites and browsers that can be opened by a spoken name.
struct SiteTable {
    // Spoken site name → the site's root address. Ordered by name, so matching is stable.
    static const std::map<QString, QUrl>& sites();
    // The browser word of "… in chrome" → the browser's application name.
    static const std::map<QString, QString>& browserApps();

    // The site a lower-cased spoken name means: the exact key, else the key the matcher picks.
    static std::optional<QUrl> site(const QString& spoken);
    // "you tube" → "You Tube": every word's first letter upper case, the rest lower case.
    static QString capitalized(const QString& text);
};

} // namespace ostrel
