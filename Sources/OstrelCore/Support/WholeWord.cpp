#include "OstrelCore/Support/WholeWord.h"

#include <QRegularExpression>

namespace ostrel {

namespace {

QRegularExpression wholeWords(const QString& body)
{
    return QRegularExpression(
        QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}])(?:") + body + QStringLiteral(")(?![\\p{L}\\p{N}\\p{M}])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

QString WholeWord::replace(const QString& text, const QString& word, const QString& replacement)
{
    return replacePattern(text, QRegularExpression::escape(word), replacement);
}

QString WholeWord::replacePattern(const QString& text, const QString& body, const QString& replacement)
{
    const QRegularExpression pattern = wholeWords(body);
    if (!pattern.isValid())
        return text;

    QString result;
    qsizetype copied = 0;
    for (auto matches = pattern.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedLength() == 0)
            continue;
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += replacement;
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result;
}

bool WholeWord::contains(const QString& text, const QString& phrase)
{
    const QStringList words = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return !words.isEmpty() && wholeWords(WholeWord::phrase(words, QStringLiteral("\\s+"))).match(text).hasMatch();
}

QString WholeWord::phrase(const QStringList& words, const QString& separator)
{
    QStringList escaped;
    escaped.reserve(words.size());
    for (const QString& word : words)
        escaped.append(QRegularExpression::escape(word));
    return escaped.join(separator);
}

} // namespace ostrel
