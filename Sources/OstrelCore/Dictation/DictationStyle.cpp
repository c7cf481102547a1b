#include "OstrelCore/Dictation/DictationStyle.h"

#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/WholeWord.h"

#include <QStringList>
#include <algorithm>

namespace ostrel {

namespace {

bool endsWithAbbreviation(const QString& text)
{
    static const QStringList abbreviations {"etc.", "a.m.", "p.m.", "e.g.", "i.e.", "vs.", "inc.", "ltd."};
    const QStringList pieces = text.split(u' ', Qt::SkipEmptyParts);
    return !pieces.isEmpty() && abbreviations.contains(pieces.last().toLower());
}

// Lowers the first letter of each sentence's first word; names and capitals inside a sentence stay.
QString lowercaseSentenceStarts(const QString& text)
{
    // Empty pieces keep runs of spaces through the join.
    QStringList pieces = text.split(u' ');
    bool sentenceStart = true;
    for (QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const QStringList characters = Graphemes::split(piece);
        if (sentenceStart && Graphemes::isUpper(characters.first())) {
            QString letters;
            for (const QString& character : characters) {
                if (Graphemes::isLetter(character))
                    letters += character;
            }
            const bool isPronoun = letters == u"I" || piece.startsWith(u"I'") || piece.startsWith(u"I\u2019");
            const bool isAcronym = Graphemes::count(letters) >= 2 && letters.toUpper() == letters;
            if (!isPronoun && !isAcronym)
                piece = characters.first().toLower() + piece.sliced(characters.first().size());
        }
        sentenceStart = piece.endsWith(u'.') || piece.endsWith(u'!') || piece.endsWith(u'?');
    }
    return pieces.join(u' ');
}

} // namespace

QString DictationStyle::apply(ToneStyle tone, const QString& text)
{
    QString result = Trim::spacesAndTabs(text);
    if (result.isEmpty() || tone == ToneStyle::formal)
        return result;
    if (result.endsWith(u'.') && !result.endsWith(u"...") && !endsWithAbbreviation(result))
        result.chop(1);
    return tone == ToneStyle::veryCasual ? lowercaseSentenceStarts(result) : result;
}

QString DictationStyle::expand(const QString& text, const QList<Snippet>& snippets)
{
    // Longest trigger first, so that "brb later" wins over "brb"; equal lengths keep their order.
    QList<Snippet> ordered = snippets;
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const Snippet& a, const Snippet& b) { return Graphemes::count(a.trigger) > Graphemes::count(b.trigger); });

    QString current = text;
    for (const Snippet& snippet : ordered) {
        const QString trigger = snippet.trigger.trimmed();
        if (trigger.isEmpty() || snippet.text.isEmpty())
            continue;
        if (Trim::characters(current, u" .,!?").compare(trigger, Qt::CaseInsensitive) == 0)
            return snippet.text;
        // The trigger's words may stand apart by any whitespace and commas ("my, address").
        const QString body = WholeWord::phrase(trigger.split(u' ', Qt::SkipEmptyParts), QStringLiteral("[\\s,]+"));
        current = WholeWord::replacePattern(current, body, snippet.text);
    }
    return current;
}

} // namespace ostrel
