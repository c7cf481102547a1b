#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// Puts the spellings the user cares about (names, product words, jargon) back into recognised
// text: exact matches in any case, words the recogniser split in two, and near misses.
struct PersonalDictionary {
    // Always part of the dictionary, ahead of the user's words.
    static const QStringList& builtIn();
    // Given to recognisers as hints only; never written into text.
    static const QStringList& hintsOnly();

    // The effective dictionary: the built-in words, then the user's, trimmed, without empty
    // entries and without later entries that differ from an earlier one only in case.
    static QStringList words(const QStringList& user);

    // The near-miss pass, then every entry's exact whole-word matches, longest entry first.
    static QString apply(const QString& text, const QStringList& words);

    // The near-miss pass alone: windows of up to three space-separated tokens whose letters come
    // within a small edit distance of a long single-word entry become that entry.
    static QString applyFuzzy(const QString& text, const QStringList& words);
};

} // namespace ostrel
