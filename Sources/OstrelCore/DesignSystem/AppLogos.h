#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace ostrel {

// Maps the display name of a service (often all a notification tells about its sender) to the key
// of a built-in logo, "<key>.png". Names match whatever their case, accents, punctuation, "&" or
// "and", and a store-listing suffix after a colon or dash.
struct AppLogos {
    // Each logo key with its alias names, in table order.
    static const std::vector<std::pair<QString, QStringList>>& aliases();
    static std::optional<QString> key(const QString& name);
    // Folded for case, diacritics and width, "&" spelt "and", only letters, marks and digits kept.
    static QString normalized(const QString& text);

private:
    static const QHash<QString, QString>& names();
};

} // namespace ostrel
