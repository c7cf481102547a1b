#include "OstrelCore/Dictation/CorrectionLearner.h"

#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/WholeWord.h"
#include "OstrelCore/Support/Whitespace.h"

#include <QStringList>
#include <algorithm>

namespace ostrel {

namespace {

QString normalised(const QString& token)
{
    return Trim::punctuation(token).toLower();
}

} // namespace

QList<CorrectionLearner::Fix> CorrectionLearner::fixes(const QString& typed, const QString& now)
{
    const QStringList typedTokens = Whitespace::split(typed);
    const QStringList nowTokens = Whitespace::split(now);
    if (typedTokens.size() < 2 || nowTokens.size() < typedTokens.size())
        return {};

    QStringList typedKeys;
    for (const QString& token : typedTokens)
        typedKeys.append(normalised(token));
    QStringList nowKeys;
    for (const QString& token : nowTokens)
        nowKeys.append(normalised(token));

    // Where the typed words stand in the field: the first offset with the most matching words.
    qsizetype bestOffset = 0;
    qsizetype bestCount = -1;
    for (qsizetype offset = 0; offset <= nowKeys.size() - typedKeys.size(); ++offset) {
        qsizetype count = 0;
        for (qsizetype i = 0; i < typedKeys.size(); ++i)
            count += typedKeys[i] == nowKeys[offset + i] ? 1 : 0;
        if (count > bestCount) {
            bestCount = count;
            bestOffset = offset;
        }
    }
    // Too much changed (or the text is gone), or nothing did.
    if (bestCount < typedKeys.size() - 2 || bestCount == typedKeys.size())
        return {};

    QList<Fix> found;
    for (qsizetype i = 0; i < typedTokens.size(); ++i) {
        const QString heard = Trim::punctuation(typedTokens[i]);
        const QString meant = Trim::punctuation(nowTokens[bestOffset + i]);
        const QStringList meantCharacters = Graphemes::split(meant);
        const bool meantHasLetter = std::any_of(
            meantCharacters.cbegin(), meantCharacters.cend(), [](const QString& c) { return Graphemes::isLetter(c); });
        if (heard.compare(meant, Qt::CaseInsensitive) == 0 || meantCharacters.size() < 2 || Graphemes::count(heard) < 2
            || !meantHasLetter)
            continue;
        found.append({heard, meant});
    }
    return found;
}

bool CorrectionLearner::isWorthLearning(const Fix& fix)
{
    const QStringList characters = Graphemes::split(fix.meant);
    if (characters.size() < 3 || characters.size() > 30)
        return false;
    return std::any_of(characters.cbegin(), characters.cend(),
        [](const QString& c) { return Graphemes::isUpper(c) || Graphemes::isNumber(c); });
}

QString CorrectionLearner::applyLearned(const QString& text, const QMap<QString, QString>& fixes)
{
    QString result = text;
    for (auto fix = fixes.cbegin(); fix != fixes.cend(); ++fix)
        result = WholeWord::replace(result, fix.key(), fix.value());
    return result;
}

} // namespace ostrel
