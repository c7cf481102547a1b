#pragma once

#include <QHashFunctions>
#include <QString>

namespace ostrel {

// One word of a script as the teleprompter shows and follows it.
struct ScriptWord {
    // Exactly as written, punctuation included.
    QString display;
    // What speech is matched against; empty for a word of punctuation or symbols only.
    QString normalized;
    // The word opens a later line of the body.
    bool startsParagraph = false;

    bool operator==(const ScriptWord&) const = default;
};

inline size_t qHash(const ScriptWord& word, size_t seed = 0)
{
    return qHashMulti(seed, word.display, word.normalized, word.startsParagraph);
}

} // namespace ostrel
