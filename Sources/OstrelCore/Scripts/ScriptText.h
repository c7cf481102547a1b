#pragma once

#include "OstrelCore/Scripts/ScriptWord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ostrel {

// How a script's body becomes the words the teleprompter shows and follows.
struct ScriptText {
    // The body's lines: every newline character (LF, VT, FF, CR, NEL, LS, PS) ends a line on its
    // own, so a CR LF pair leaves an empty line between them. Empty lines are kept.
    static QStringList lines(const QString& body);
    // The words of every line, cut at spaces and tabs only. The first word of each later line
    // starts a paragraph, unless no word came before it.
    static QList<ScriptWord> words(const QString& body);
    // Lower-cased, keeping only letters, marks and numbers: "Don't" → "dont", "3:45" → "345".
    static QString normalize(const QString& text);
};

} // namespace ostrel
