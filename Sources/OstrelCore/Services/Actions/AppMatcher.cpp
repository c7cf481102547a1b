#include "OstrelCore/Services/Actions/AppMatcher.h"

#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Levenshtein.h"

#include <limits>

namespace ostrel {

namespace {

// The first of the shortest names that pass `accept`.
template <typename Accept>
std::optional<QString> shortest(const QStringList& names, Accept accept)
{
    std::optional<QString> found;
    qsizetype length = std::numeric_limits<qsizetype>::max();
    for (const QString& name : names) {
        const qsizetype count = Graphemes::count(name);
        if (count < length && accept(name)) {
            found = name;
            length = count;
        }
    }
    return found;
}

} // namespace

QString AppMatcher::squash(const QString& text)
{
    QString result;
    for (const QString& character : Graphemes::split(text.toLower())) {
        if (Graphemes::isLetterOrNumber(character))
            result += character;
    }
    return result;
}

std::optional<QString> AppMatcher::best(const QString& query, const QStringList& names)
{
    const QString q = squash(query);
    if (q.isEmpty())
        return std::nullopt;

    for (const QString& name : names) {
        if (squash(name) == q)
            return name;
    }

    if (auto word = shortest(names, [&](const QString& name) {
            for (const QString& piece : name.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (squash(piece) == q)
                    return true;
            }
            return false;
        }))
        return word;

    const QStringList queryCharacters = Graphemes::split(q);
    if (queryCharacters.size() >= 4) {
        if (auto prefix = shortest(names, [&](const QString& name) { return squash(name).startsWith(q); }))
            return prefix;
    }

    std::optional<QString> nearest;
    qsizetype nearestDistance = std::numeric_limits<qsizetype>::max();
    for (const QString& name : names) {
        const QStringList squashed = Graphemes::split(squash(name));
        const qsizetype n = squashed.size();
        const qsizetype d = Levenshtein::distance(queryCharacters, squashed);
        const qsizetype allowed = n > 3 ? n / 4 : 1;
        if (d <= allowed && d < nearestDistance) {
            nearest = name;
            nearestDistance = d;
        }
    }
    return nearest;
}

} // namespace ostrel
