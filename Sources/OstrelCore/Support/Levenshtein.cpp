#include "OstrelCore/Support/Levenshtein.h"

#include "OstrelCore/Support/Graphemes.h"

#include <QList>
#include <algorithm>
#include <numeric>

namespace ostrel {

qsizetype Levenshtein::distance(const QString& a, const QString& b)
{
    return distance(Graphemes::split(a), Graphemes::split(b));
}

qsizetype Levenshtein::distance(const QStringList& left, const QStringList& right)
{
    // One row of the table at a time: row[j] is the distance of the prefix of `left` seen so far
    // and the first j characters of `right`.
    QList<qsizetype> row(right.size() + 1);
    std::iota(row.begin(), row.end(), qsizetype(0));
    for (qsizetype i = 1; i <= left.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= right.size(); ++j) {
            const qsizetype above = row[j];
            const qsizetype substitution = diagonal + (left[i - 1] == right[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[right.size()];
}

} // namespace ostrel
