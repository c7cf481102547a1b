#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// Finds the name a loosely spoken query means among installed application names or site words.
// Every step walks `names` in the order given and keeps the first of equals, so callers pass a
// sorted list for a result that does not depend on the order of a folder listing.
struct AppMatcher {
    // One of `names`, unchanged: the exact, whole-word, prefix or near match, in that order.
    static std::optional<QString> best(const QString& query, const QStringList& names);
    // The exact, whole-word or prefix match only, for a name that must not be taken for a
    // similar one ("Arc" is not "Ark").
    static std::optional<QString> named(const QString& query, const QStringList& names);
    // Lower case, letters and numbers of any script only.
    static QString squash(const QString& text);
};

} // namespace ostrel
