#include "OstrelCore/Dictation/PersonalDictionary.h"

#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Levenshtein.h"
#include "OstrelCore/Support/WholeWord.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ostrel {

namespace {

QString escaped(const QStringList& characters)
{
    return QRegularExpression::escape(characters.join(QString()));
}

// A word of six or more letters also matches when the recogniser split it in two, each half at
// least three letters long ("tav rin"). Any other word matches only as written.
QString splitPattern(const QString& word)
{
    const QStringList characters = Graphemes::split(word);
    const QString exact = QRegularExpression::escape(word);
    const bool allLetters
        = std::all_of(characters.cbegin(), characters.cend(), [](const QString& c) { return Graphemes::isLetter(c); });
    if (characters.size() < 6 || !allLetters)
        return exact;
    QStringList alternatives {exact};
    for (qsizetype k = 3; k <= characters.size() - 3; ++k)
        alternatives.append(escaped(characters.first(k)) + QStringLiteral("\\s") + escaped(characters.sliced(k)));
    return QStringLiteral("(?:") + alternatives.join(u'|') + u')';
}

// How a recogniser may spell one sound several ways.
QString soundsAlike(QString word)
{
    word.replace(QStringLiteral("tch"), QStringLiteral("ch"), Qt::CaseInsensitive);
    word.replace(QStringLiteral("dge"), QStringLiteral("ch"), Qt::CaseInsensitive);
    word.replace(QStringLiteral("ph"), QStringLiteral("f"), Qt::CaseInsensitive);
    word.replace(QStringLiteral("ck"), QStringLiteral("k"), Qt::CaseInsensitive);
    return word;
}

// A token's letters, lower-cased, as characters.
QStringList lettersOf(const QString& token)
{
    QStringList letters = Graphemes::split(token.toLower());
    letters.removeIf([](const QString& c) { return !Graphemes::isLetter(c); });
    return letters;
}

// The characters that end `token` and are neither letters nor digits ("," of "kubernetis,").
QString trailingMarks(const QString& token)
{
    const QStringList characters = Graphemes::split(token);
    qsizetype start = characters.size();
    while (start > 0 && !Graphemes::isLetter(characters[start - 1]) && !Graphemes::isNumber(characters[start - 1]))
        --start;
    return characters.sliced(start).join(QString());
}

struct Candidate {
    QString spelling;
    QStringList lower; // as characters
};

// The edit distance of a window's letters from a candidate when they are a near miss of it.
std::optional<qsizetype> nearMiss(const QStringList& window, qsizetype tokens, const Candidate& candidate)
{
    const qsizetype length = candidate.lower.size();
    if (std::abs(window.size() - length) > 3 || window == candidate.lower)
        return std::nullopt;
    if (tokens == 1 && length < 7)
        return std::nullopt;
    const qsizetype threshold = tokens == 1 ? 2 : length / 4;
    if (window.first() != candidate.lower.first())
        return std::nullopt;
    const qsizetype distance = Levenshtein::distance(window, candidate.lower);
    if (distance <= threshold
        || Levenshtein::distance(soundsAlike(window.join(QString())), soundsAlike(candidate.lower.join(QString())))
            <= threshold / 2)
        return distance;
    return std::nullopt;
}

struct WindowMatch {
    qsizetype size;
    qsizetype distance;
    const Candidate* candidate;
};

// The window of up to three tokens from `start` that best spells a candidate: the closest one,
// and of equally close ones the smallest, so that a near miss never swallows the short word or
// the punctuation beside it ("use kubernetis a lot" keeps its "a").
std::optional<WindowMatch> bestWindow(const QStringList& tokens, qsizetype start, const QList<Candidate>& candidates)
{
    std::optional<WindowMatch> best;
    QStringList letters;
    for (qsizetype size = 1; size <= 3 && start + size <= tokens.size(); ++size) {
        letters += lettersOf(tokens[start + size - 1]);
        if (letters.size() < 5)
            continue;
        for (const Candidate& candidate : candidates) {
            const std::optional<qsizetype> distance = nearMiss(letters, size, candidate);
            if (!distance)
                continue;
            if (!best || *distance < best->distance)
                best = WindowMatch {size, *distance, &candidate};
            break;
        }
    }
    return best;
}

} // namespace

const QStringList& PersonalDictionary::builtIn()
{
    static const QStringList words {QStringLiteral("Tavrin")};
    return words;
}

const QStringList& PersonalDictionary::hintsOnly()
{
    static const QStringList words {QStringLiteral("Bexo"), QStringLiteral("Hey Bexo")};
    return words;
}

QStringList PersonalDictionary::words(const QStringList& user)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& entry : builtIn() + user) {
        const QString word = entry.trimmed();
        if (word.isEmpty() || seen.contains(word.toLower()))
            continue;
        seen.insert(word.toLower());
        result.append(word);
    }
    return result;
}

QString PersonalDictionary::apply(const QString& text, const QStringList& words)
{
    QString result = applyFuzzy(text, words);
    QStringList byLength = words;
    std::stable_sort(byLength.begin(), byLength.end(),
        [](const QString& a, const QString& b) { return Graphemes::count(a) > Graphemes::count(b); });
    for (const QString& entry : byLength) {
        const QStringList pieces = entry.split(u' ', Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            continue;
        // Any run of whitespace may stand between the words of an entry, and nothing else.
        const QString body
            = pieces.size() == 1 ? splitPattern(entry) : WholeWord::phrase(pieces, QStringLiteral("\\s+"));
        result = WholeWord::replacePattern(result, body, entry);
    }
    return result;
}

QString PersonalDictionary::applyFuzzy(const QString& text, const QStringList& words)
{
    QList<Candidate> candidates;
    for (const QString& word : words) {
        const QStringList characters = Graphemes::split(word.toLower());
        if (characters.size() >= 6 && !word.contains(u' '))
            candidates.append({word, characters});
    }
    if (candidates.isEmpty())
        return text;

    // Empty tokens keep runs of spaces through the join; a window never starts at one, so that
    // the spaces before a near miss stay too.
    QStringList tokens = text.split(u' ');
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isEmpty())
            continue;
        const std::optional<WindowMatch> match = bestWindow(tokens, i, candidates);
        if (!match)
            continue;
        const QString replacement = match->candidate->spelling + trailingMarks(tokens[i + match->size - 1]);
        tokens.remove(i, match->size);
        tokens.insert(i, replacement);
    }
    return tokens.join(u' ');
}

} // namespace ostrel
