#include "OstrelCore/Scripts/ScriptText.h"

#include <QRegularExpression>

namespace ostrel {

QStringList ScriptText::lines(const QString& body)
{
    static const QRegularExpression newline(QStringLiteral("[\\x{000A}-\\x{000D}\\x{0085}\\x{2028}\\x{2029}]"));
    return body.split(newline);
}

QList<ScriptWord> ScriptText::words(const QString& body)
{
    static const QRegularExpression spaceOrTab(QStringLiteral("[ \\t]+"));
    QList<ScriptWord> words;
    bool firstLine = true;
    for (const QString& line : lines(body)) {
        bool firstOfLine = true;
        for (const QString& piece : line.split(spaceOrTab, Qt::SkipEmptyParts)) {
            const bool opens = firstOfLine && !firstLine && !words.isEmpty();
            words.append({piece, normalize(piece), opens});
            firstOfLine = false;
        }
        firstLine = false;
    }
    return words;
}

QString ScriptText::normalize(const QString& text)
{
    QList<uint> kept;
    for (const uint c : text.toLower().toUcs4()) {
        if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
            kept.append(c);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

} // namespace ostrel
