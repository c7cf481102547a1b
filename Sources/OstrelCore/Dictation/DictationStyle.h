#pragma once

#include "OstrelCore/Models/Snippet.h"
#include "OstrelCore/Models/ToneStyle.h"

#include <QList>
#include <QString>

namespace ostrel {

// Shapes finished dictation for where it goes: a tone per kind of application, then the user's
// spoken shortcuts.
struct DictationStyle {
    // `text` in `tone`: casual tones drop a closing full stop (never one of "..." or of an
    // abbreviation such as "p.m."); the very casual tone also lowers each sentence's first letter
    // unless the word is "I", "I'm" and the like or an acronym.
    static QString apply(ToneStyle tone, const QString& text);

    // `text` with every whole-word occurrence of a snippet's trigger replaced by its text, longest
    // trigger first. A text that is nothing but a trigger becomes exactly the snippet's text.
    static QString expand(const QString& text, const QList<Snippet>& snippets);
};

} // namespace ostrel
