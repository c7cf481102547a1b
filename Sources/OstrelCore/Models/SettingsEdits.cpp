#include "OstrelCore/Models/SettingsEdits.h"

#include "OstrelCore/Support/Trim.h"

namespace ostrel {

std::optional<QStringList> SettingsEdits::addingWords(const QStringList& words, const QString& draft)
{
    QStringList pieces;
    for (const QString& piece : draft.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString word = Trim::spacesAndTabs(piece);
        if (!word.isEmpty())
            pieces.append(word);
    }
    if (pieces.isEmpty())
        return std::nullopt;
    QStringList result = words;
    for (const QString& word : pieces) {
        if (!result.contains(word, Qt::CaseInsensitive))
            result.append(word);
    }
    return result;
}

QStringList SettingsEdits::removingWord(const QStringList& words, const QString& word)
{
    QStringList result = words;
    result.removeAll(word);
    return result;
}

QList<Snippet> SettingsEdits::puttingSnippet(
    const QList<Snippet>& snippets, const QString& trigger, const QString& text)
{
    const Snippet snippet {Trim::whitespace(trigger), Trim::whitespace(text)};
    QList<Snippet> result = removingSnippet(snippets, snippet.trigger);
    result.append(snippet);
    return result;
}

QList<Snippet> SettingsEdits::removingSnippet(const QList<Snippet>& snippets, const QString& trigger)
{
    QList<Snippet> result = snippets;
    const QString id = trigger.toLower();
    result.removeIf([&](const Snippet& s) { return s.id() == id; });
    return result;
}

QString SettingsEdits::fixesSummary(const QMap<QString, QString>& learnedFixes)
{
    // The map is ordered by heard word already.
    QStringList shown;
    for (auto it = learnedFixes.cbegin(); it != learnedFixes.cend() && shown.size() < 4; ++it)
        shown.append(QStringLiteral("\u201c") + it.key() + QStringLiteral("\u201d \u2192 ") + it.value());
    return shown.join(QStringLiteral(", "));
}

} // namespace ostrel
