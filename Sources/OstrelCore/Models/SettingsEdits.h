#pragma once

#include "OstrelCore/Models/Snippet.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// The changes the settings editors make to the user's word lists, snippets and learned fixes.
struct SettingsEdits {
    // `words` with the comma-separated words of `draft` appended in the order typed, each trimmed
    // of spaces and tabs, skipping any already listed in another case; none when the draft holds
    // no word at all.
    static std::optional<QStringList> addingWords(const QStringList& words, const QString& draft);
    // `words` without the entries spelled exactly as `word`.
    static QStringList removingWord(const QStringList& words, const QString& word);

    // `snippets` with any snippet of the same trigger (in any case) removed and the trimmed one
    // appended at the end.
    static QList<Snippet> puttingSnippet(const QList<Snippet>& snippets, const QString& trigger, const QString& text);
    // `snippets` without those whose trigger equals `trigger` in any case.
    static QList<Snippet> removingSnippet(const QList<Snippet>& snippets, const QString& trigger);

    // The first four learned fixes by heard word, as "“heard” → meant", joined by ", ".
    static QString fixesSummary(const QMap<QString, QString>& learnedFixes);
};

} // namespace ostrel
