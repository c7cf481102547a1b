#pragma once

#include "OstrelCore/Scripts/ScriptWord.h"

#include <QList>
#include <QString>

namespace ostrel {

// Where the speaker is in a script, followed from the recogniser's live transcript. Spoken words
// move the place forward past the script word they match: near spellings, shortened words,
// numbers written differently and skipped words are accepted. It never moves back on its own.
class ScriptFollower {
public:
    // How many script words, from the expected one, a spoken word is compared with.
    static constexpr qsizetype lookahead = 8;

    explicit ScriptFollower(QList<ScriptWord> words);

    const QList<ScriptWord>& words() const { return m_words; }
    // The index of the next word to be said; words before it count as read.
    qsizetype position() const { return m_position; }
    // How many tokens of the current transcript were already used.
    qsizetype consumedSpoken() const { return m_consumedSpoken; }
    bool isFinished() const { return m_position >= m_words.size(); }

    // Takes the whole transcript of the current recognition session so far.
    void update(const QString& transcript);
    // The recogniser began a new transcript; its tokens are counted from the first again.
    void resetTranscript() { m_consumedSpoken = 0; }
    // Moves to a word (clamped to the script), backwards included.
    void jump(qsizetype index);

    // Whether a spoken token may be the script word; both normalised.
    static bool matches(const QString& spoken, const QString& word);
    // Levenshtein distance over characters, or 3 at once when the lengths differ by more than 2.
    static qsizetype editDistance(const QString& a, const QString& b);

private:
    QList<ScriptWord> m_words;
    qsizetype m_position = 0;
    qsizetype m_consumedSpoken = 0;
};

} // namespace ostrel
