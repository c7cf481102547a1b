#include "OstrelCore/Scripts/ScriptFollower.h"

#include "OstrelCore/Scripts/ScriptText.h"
#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Levenshtein.h"
#include "OstrelCore/Support/Whitespace.h"

#include <algorithm>

namespace ostrel {

namespace {

bool startsWith(const QStringList& text, const QStringList& prefix)
{
    return prefix.size() <= text.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

QStringList leadingNumbers(const QStringList& characters)
{
    const auto end = std::find_if_not(
        characters.begin(), characters.end(), [](const QString& c) { return Graphemes::isNumber(c); });
    return QStringList(characters.begin(), end);
}

// Only distances below 2 are ever used, so lengths too far apart need no table.
qsizetype boundedDistance(const QStringList& a, const QStringList& b)
{
    if (std::abs(a.size() - b.size()) > 2)
        return 3;
    return Levenshtein::distance(a, b);
}

} // namespace

ScriptFollower::ScriptFollower(QList<ScriptWord> words)
    : m_words(std::move(words))
{
}

void ScriptFollower::update(const QString& transcript)
{
    QStringList tokens;
    for (const QString& piece : Whitespace::split(transcript)) {
        const QString token = ScriptText::normalize(piece);
        if (!token.isEmpty())
            tokens.append(token);
    }
    const qsizetype n = tokens.size();
    // The last two tokens already used are looked at again: the recogniser often revises the
    // newest words, and a transcript that shrank is re-read from its own end.
    const qsizetype start = std::max<qsizetype>(0, std::min(m_consumedSpoken, n) - 2);
    for (qsizetype i = start; i < n; ++i) {
        const QString& token = tokens[i];
        const qsizetype p = m_position;
        const qsizetype upper = std::min(p + lookahead, m_words.size());
        const bool longToken = Graphemes::count(token) >= 4;
        for (qsizetype h = p; h < upper; ++h) {
            const QString& word = m_words[h].normalized;
            // Beyond the next two words only a long, exact word may pull the place forward, so
            // that a short or misheard word doesn't skip a stretch of the script.
            if (matches(token, word) && (h - p < 2 || (longToken && token == word))) {
                m_position = h + 1;
                break;
            }
        }
    }
    m_consumedSpoken = n;
}

void ScriptFollower::jump(qsizetype index)
{
    m_position = std::clamp<qsizetype>(index, 0, m_words.size());
}

bool ScriptFollower::matches(const QString& spoken, const QString& word)
{
    if (spoken == word)
        return true;
    if (spoken.isEmpty() || word.isEmpty())
        return false;
    const QStringList s = Graphemes::split(spoken);
    const QStringList w = Graphemes::split(word);
    // Numbers are compared by their digits alone ("1990" against "19" or "1990s").
    if (Graphemes::isNumber(s.first()) || Graphemes::isNumber(w.first())) {
        const QStringList sDigits = leadingNumbers(s);
        const QStringList wDigits = leadingNumbers(w);
        return !sDigits.isEmpty() && !wDigits.isEmpty()
            && (startsWith(sDigits, wDigits) || startsWith(wDigits, sDigits));
    }
    if (s.size() >= 4 && w.size() >= 4 && (startsWith(s, w) || startsWith(w, s)))
        return true;
    return w.size() >= 5 && boundedDistance(s, w) < 2;
}

qsizetype ScriptFollower::editDistance(const QString& a, const QString& b)
{
    return boundedDistance(Graphemes::split(a), Graphemes::split(b));
}

} // namespace ostrel
