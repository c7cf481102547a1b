#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// The edit distance of two texts over user-perceived characters: unit costs for insertion,
// deletion and substitution, characters compared exactly (callers fold case first).
struct Levenshtein {
    static qsizetype distance(const QString& a, const QString& b);
    // The same over texts already split into characters.
    static qsizetype distance(const QStringList& a, const QStringList& b);
};

} // namespace ostrel
