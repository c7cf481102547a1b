#include "OstrelCore/Support/Graphemes.h"

#include <QTextBoundaryFinder>

namespace ostrel {

namespace {

char32_t firstCodePoint(QStringView character)
{
    if (character.isEmpty())
        return 0;
    if (character.size() > 1 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    return character[0].unicode();
}

} // namespace

QStringList Graphemes::split(const QString& text)
{
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            characters.append(text.mid(start, end - start));
        start = end;
    }
    return characters;
}

qsizetype Graphemes::count(const QString& text)
{
    qsizetype characters = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary())
        ++characters;
    return characters;
}

QString Graphemes::prefix(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end != -1 && end < text.size(); ++taken)
        end = finder.toNextBoundary();
    return end == -1 ? text : text.left(end);
}

bool Graphemes::isLetter(QStringView character)
{
    return !character.isEmpty() && QChar::isLetter(firstCodePoint(character));
}

bool Graphemes::isNumber(QStringView character)
{
    return !character.isEmpty() && QChar::isNumber(firstCodePoint(character));
}

bool Graphemes::isUpper(QStringView character)
{
    return !character.isEmpty() && QChar::isUpper(firstCodePoint(character));
}

bool Graphemes::isLetterOrNumber(QStringView character)
{
    return !character.isEmpty() && QChar::isLetterOrNumber(firstCodePoint(character));
}

QStringList Graphemes::letterAndNumberRuns(const QString& text)
{
    QStringList runs;
    QString current;
    for (const QString& character : split(text)) {
        if (isLetterOrNumber(character)) {
            current += character;
        } else if (!current.isEmpty()) {
            runs.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        runs.append(current);
    return runs;
}

} // namespace ostrel
