#include "OstrelCore/Actions/AppMatcher.h"

#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Levenshtein.h"

#include <limits>

namespace ostrel {

namespace {

// The first of the shortest names whose index passes `accept`.
template <typename Accept>
std::optional<QString> shortest(const QStringList& names, Accept accept)
{
    std::optional<QString> found;
    qsizetype length = std::numeric_limits<qsizetype>::max();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype count = Graphemes::count(names.at(i));
        if (count < length && accept(i)) {
            found = names.at(i);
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
    if (std::optional<QString> found = named(query, names))
        return found;
    const QString q = squash(query);
    if (q.isEmpty())
        return std::nullopt;
    const QStringList queryCharacters = Graphemes::split(q);
    std::optional<QString> nearest;
    qsizetype nearestDistance = std::numeric_limits<qsizetype>::max();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QStringList characters = Graphemes::split(squash(names.at(i)));
        const qsizetype n = characters.size();
        const qsizetype d = Levenshtein::distance(queryCharacters, characters);
        const qsizetype allowed = n > 3 ? n / 4 : 1;
        if (d <= allowed && d < nearestDistance) {
            nearest = names.at(i);
            nearestDistance = d;
        }
    }
    return nearest;
}

std::optional<QString> AppMatcher::named(const QString& query, const QStringList& names)
{
    const QString q = squash(query);
    if (q.isEmpty())
        return std::nullopt;

    QStringList squashed;
    squashed.reserve(names.size());
    for (const QString& name : names)
        squashed << squash(name);

    if (const qsizetype exact = squashed.indexOf(q); exact >= 0)
        return names.at(exact);

    if (auto word = shortest(names, [&](qsizetype i) {
            for (const QString& piece : names.at(i).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (squash(piece) == q)
                    return true;
            }
            return false;
        }))
        return word;

    if (Graphemes::count(q) >= 4)
        return shortest(names, [&](qsizetype i) { return squashed.at(i).startsWith(q); });
    return std::nullopt;
}

} // namespace ostrel
