#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// Whole-word replacement shared by every text rule: a match may be neither preceded nor followed
// by a letter or digit of any script (nor by a combining mark, which belongs to the letter before
// it). Matching is case-insensitive and Unicode-aware; the replacement is inserted literally, so
// "$1" or "\1" in it mean nothing. A pattern that does not compile leaves the text unchanged, and
// an empty match never counts as a word.
struct WholeWord {
    // Every whole-word occurrence of `word`, matched literally.
    static QString replace(const QString& text, const QString& word, const QString& replacement);
    // Every whole-word match of the regular-expression `body` (alternatives, words joined by a
    // separator pattern, …).
    static QString replacePattern(const QString& text, const QString& body, const QString& replacement);
    // Whether `text` holds the words of `phrase` in a row, matched literally with any spaces
    // between them; an empty phrase is in no text.
    static bool contains(const QString& text, const QString& phrase);
    // A pattern body for `words` matched literally, with `separator` (a pattern) between them.
    static QString phrase(const QStringList& words, const QString& separator);
};

} // namespace ostrel
