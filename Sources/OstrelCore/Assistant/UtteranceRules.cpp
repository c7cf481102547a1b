#include "OstrelCore/Assistant/UtteranceRules.h"

#include "OstrelCore/Dictation/DictationStyle.h"
#include "OstrelCore/Dictation/PersonalDictionary.h"
#include "OstrelCore/Models/AppSettings.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Voice/VoiceCommands.h"

#include <algorithm>

namespace ostrel::UtteranceRules {

namespace {

const QStringList wakePhrases = {
    QStringLiteral("hey bexo"),
    QStringLiteral("hi bexo"),
    QStringLiteral("ok bexo"),
    QStringLiteral("okay bexo"),
    QStringLiteral("bexo"),
};
// What recognisers write for the persona's name; trusted only before a comma and a command.
const QStringList misheardNames = {
    QStringLiteral("bexa"),
    QStringLiteral("bekso"),
    QStringLiteral("bexso"),
    QStringLiteral("bixo"),
    QStringLiteral("vexo"),
    QStringLiteral("dexo"),
    QStringLiteral("becko"),
};
const QStringList commandVerbs = {
    QStringLiteral("open"),
    QStringLiteral("play"),
    QStringLiteral("launch"),
    QStringLiteral("close"),
    QStringLiteral("quit"),
    QStringLiteral("start"),
    QStringLiteral("send"),
    QStringLiteral("message"),
    QStringLiteral("email"),
    QStringLiteral("search"),
    QStringLiteral("text"),
    QStringLiteral("whatsapp"),
    QStringLiteral("draft"),
};
// After these a typed text starts without a space: ( [ { " ' “ ‘ / -
const QString openingMarks = QStringLiteral("([{\"'\u201C\u2018/-");

QString trimmedOfWakeMarks(const QString& text)
{
    return Trim::characters(text, u" ,.!?");
}

QString withoutEndPeriods(const QString& text)
{
    return Trim::characters(text, u".");
}

} // namespace

bool stripWakeWord(QString& text)
{
    const QString lowered = text.toLower();
    for (const QString& phrase : wakePhrases) {
        if (lowered.startsWith(phrase) && (lowered.size() == phrase.size() || !lowered.at(phrase.size()).isLetter())) {
            text = trimmedOfWakeMarks(text.mid(phrase.size()));
            return true;
        }
    }
    const auto misheard = std::find_if(misheardNames.begin(), misheardNames.end(),
        [&](const QString& name) { return lowered.startsWith(name + u','); });
    if (misheard == misheardNames.end())
        return false;
    const QString rest = trimmedOfWakeMarks(text.mid(misheard->size()));
    if (!VoiceCommands::parse(rest))
        return false;
    text = rest;
    return true;
}

qsizetype wordCount(const QString& text)
{
    return text.split(u' ', Qt::SkipEmptyParts).size();
}

bool startsWithCommandVerb(const QString& question)
{
    const QStringList words = question.toLower().split(u' ', Qt::SkipEmptyParts);
    return !words.isEmpty() && commandVerbs.contains(Trim::punctuation(words.first()));
}

QString couldNotDo(const QString& question)
{
    return QStringLiteral("I couldn't do “") + withoutEndPeriods(question)
        + QStringLiteral("”. Try: “open YouTube”, “play lo-fi music”, “message Lenno on WhatsApp saying…”, "
                         "“draft an email to Mirta about…”, “search Google for…”.");
}

QString onlyHeard(const QString& word)
{
    return QStringLiteral("I only heard “") + withoutEndPeriods(word)
        + QStringLiteral("”. Hold the key and say it again, a little closer to the microphone.");
}

double answerSeconds(const QString& answer)
{
    return std::clamp(0.45 * double(wordCount(answer)), 6.0, 30.0);
}

QString spaced(const QString& text, std::optional<QChar> before, std::optional<QChar> after)
{
    QString result = text;
    if (before && !before->isSpace() && !openingMarks.contains(*before) && !text.isEmpty()
        && text.front().isLetterOrNumber())
        result.prepend(u' ');
    if (after && after->isLetterOrNumber() && !text.isEmpty() && !text.back().isSpace())
        result.append(u' ');
    return result;
}

QString styled(const QString& polished, AppKind kind, const AppSettings& settings)
{
    const QString dictionary = PersonalDictionary::apply(polished, PersonalDictionary::words(settings.dictionaryWords));
    const QString learned = CorrectionLearner::applyLearned(dictionary, settings.learnedFixes);
    return DictationStyle::expand(DictationStyle::apply(settings.tone(kind), learned), settings.snippets);
}

QStringList learn(const QList<CorrectionLearner::Fix>& fixes, AppSettings& settings)
{
    QStringList added;
    for (const CorrectionLearner::Fix& fix : fixes) {
        if (!CorrectionLearner::isWorthLearning(fix))
            continue;
        const QStringList known = PersonalDictionary::words(settings.dictionaryWords);
        const bool inDictionary = std::any_of(known.begin(), known.end(),
            [&](const QString& word) { return word.compare(fix.meant, Qt::CaseInsensitive) == 0; });
        if (!inDictionary) {
            settings.dictionaryWords.append(fix.meant);
            added.append(fix.meant);
        }
        const QString key = fix.heard.toLower() + QStringLiteral("→") + fix.meant;
        const qint64 count = settings.fixCounts.value(key, 0) + 1;
        settings.fixCounts.insert(key, count);
        if (count > 1)
            settings.learnedFixes.insert(fix.heard.toLower(), fix.meant);
    }
    return added;
}

} // namespace ostrel::UtteranceRules
