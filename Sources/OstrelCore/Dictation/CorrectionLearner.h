#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace ostrel {

// Learns from the words a user corrects by hand after a dictation, and puts what it learned into
// later text.
struct CorrectionLearner {
    // One word-level edit, both words without surrounding punctuation.
    struct Fix {
        QString heard; // as it was typed
        QString meant; // what the user put in its place

        friend bool operator==(const Fix&, const Fix&) = default;
    };

    // The word edits that turned `typed` into the field's current text `now`, in word order. The
    // typed words must still be found in `now` with at most two of them changed; a change of case
    // alone, or a change to a one-character or letterless word, is no fix.
    static QList<Fix> fixes(const QString& typed, const QString& now);

    // Proper names, brand spellings and numbers are worth learning; ordinary lower-case words are not.
    static bool isWorthLearning(const Fix& fix);

    // `text` with every whole-word occurrence of a learned heard word (any case) replaced by its
    // meant word.
    static QString applyLearned(const QString& text, const QMap<QString, QString>& fixes);
};

} // namespace ostrel
