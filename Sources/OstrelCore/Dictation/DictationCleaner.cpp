#include "OstrelCore/Dictation/DictationCleaner.h"

#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/Whitespace.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ostrel {

namespace {

using Words = QStringList;

const QSet<QString>& fillers()
{
    static const QSet<QString> keys {"um", "uh", "erm", "uhm", "umm", "uhh", "hmm", "mm"};
    return keys;
}

const QSet<QString>& questionStarts()
{
    static const QSet<QString> keys {"who", "what", "when", "where", "why", "how", "which", "is", "are", "can", "could",
        "would", "do", "does", "did", "will", "should", "shall", "may", "was", "were", "have", "has"};
    return keys;
}

const QSet<QString>& weekdays()
{
    static const QSet<QString> keys {
        "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday", "today", "tomorrow", "tonight"};
    return keys;
}

const QSet<QString>& months()
{
    static const QSet<QString> keys {"january", "february", "march", "april", "may", "june", "july", "august",
        "september", "october", "november", "december"};
    return keys;
}

const QSet<QString>& numberWords()
{
    static const QSet<QString> keys {
        "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"};
    return keys;
}

// Markers that throw away the sentence being spoken.
const QList<Words>& restartMarkers()
{
    static const QList<Words> markers {{"scratch", "that"}, {"delete", "that"}, {"never", "mind"}};
    return markers;
}

// Markers that replace what was just said by what follows; longer sequences stand ahead of the
// shorter ones they contain.
const QList<Words>& correctionMarkers()
{
    static const QList<Words> markers {
        {"oh", "no", "no", "sorry"},
        {"no", "no", "sorry"},
        {"oh", "no", "sorry"},
        {"no", "sorry"},
        {"sorry", "no"},
        {"oh", "sorry"},
        {"no", "wait"},
        {"wait", "no"},
        {"i", "mean"},
        {"i", "meant"},
        {"actually", "no"},
        {"or", "rather"},
        {"make", "that"},
        {"nahi", "nahi", "sorry"},
        {"nahi", "sorry"},
        {"sorry", "nahi"},
        {"matlab", "nahi"},
        {"sorry"},
    };
    return markers;
}

bool anyNumber(const QString& text)
{
    const QStringList characters = Graphemes::split(text);
    return std::any_of(characters.cbegin(), characters.cend(), [](const QString& c) { return Graphemes::isNumber(c); });
}

// The form in which words are compared: lower-cased, without surrounding punctuation, and without
// a closing full stop unless it belongs to "a.m.", "p.m." or a number ("5.").
QString key(const QString& word)
{
    QString key = Trim::punctuation(word.toLower(), u".:");
    if (key.endsWith(u'.') && key != u"a.m." && key != u"p.m." && !anyNumber(key.chopped(1)))
        key.chop(1);
    return key;
}

enum class Kind { none, number, day, month, meridiem };

Kind kind(const QString& key)
{
    const QStringList characters = Graphemes::split(key);
    const bool numeric = std::all_of(
        characters.cbegin(), characters.cend(), [](const QString& c) { return Graphemes::isNumber(c) || c == u":"; });
    if ((numeric && anyNumber(key)) || numberWords().contains(key))
        return Kind::number;
    if (weekdays().contains(key))
        return Kind::day;
    if (months().contains(key))
        return Kind::month;
    if (key == u"am" || key == u"pm" || key == u"a.m." || key == u"p.m.")
        return Kind::meridiem;
    return Kind::none;
}

bool endsSentence(const QString& word)
{
    return word.endsWith(u'.') || word.endsWith(u'!') || word.endsWith(u'?');
}

struct MarkerMatch {
    qsizetype start;
    qsizetype length;
    bool restart;
};

// `keys` holds the key of each of `words`.
std::optional<MarkerMatch> findMarker(const Words& words, const Words& keys, qsizetype from)
{
    const auto fits = [&keys](const Words& marker, qsizetype position) {
        return position + marker.size() <= keys.size()
            && std::equal(marker.cbegin(), marker.cend(), keys.cbegin() + position);
    };

    for (qsizetype p = from; p < keys.size(); ++p) {
        for (const Words& marker : restartMarkers()) {
            if (fits(marker, p))
                return MarkerMatch {p, marker.size(), true};
        }
        for (const Words& marker : correctionMarkers()) {
            if (!fits(marker, p))
                continue;
            if (marker.size() >= 2)
                return MarkerMatch {p, marker.size(), false};
            // A lone "sorry" corrects only inside the text and next to a dictated comma
            // ("five, sorry six"); "sorry I am late" is an apology.
            const bool inside = p > 0 && p < keys.size() - 1;
            if (inside && (words[p - 1].endsWith(u',') || words[p].endsWith(u',')))
                return MarkerMatch {p, 1, false};
        }
    }
    return std::nullopt;
}

// Where the sentence the speaker is in began. The last word is not looked at, so a sentence it
// has just closed still counts as the current one.
qsizetype lastSentenceStart(const Words& words)
{
    for (qsizetype i = words.size() - 2; i >= 0; --i) {
        if (endsSentence(words[i]))
            return i + 1;
    }
    return 0;
}

qsizetype sentenceEnd(const Words& words)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (endsSentence(words[i]))
            return i + 1;
    }
    return words.size();
}

// From where in `before` the correction `fix` replaces the words: back to the last earlier word
// of the same sort ("five" … "six", "Monday" … "Tuesday"), else as many trailing words as the
// correction has (up to three), else the whole current sentence; never past that sentence.
qsizetype anchorIndex(const Words& before, const Words& fix)
{
    const qsizetype start = lastSentenceStart(before);
    if (fix.isEmpty())
        return before.size();
    const QString target = key(fix.first());
    const Kind targetKind = kind(target);
    for (qsizetype i = before.size() - 1; i >= start; --i) {
        const QString candidate = key(before[i]);
        if (candidate == target)
            return i;
        const Kind candidateKind = kind(candidate);
        if (candidateKind != Kind::none && candidateKind == targetKind)
            return i;
    }
    const qsizetype sentence = before.size() - start;
    const qsizetype span = std::max<qsizetype>(fix.size() <= 3 ? std::min(fix.size(), sentence) : sentence, 1);
    return std::max(before.size() - span, start);
}

// Far more than anyone says in one dictation; every correction rewrites the word list, so an
// unbounded count would take quadratic time on a text made of markers.
constexpr int mostCorrections = 500;

Words applyCorrections(Words words)
{
    // The keys follow every edit of the words, so each word's key is worked out once.
    Words keys;
    keys.reserve(words.size());
    for (const QString& word : words)
        keys.append(key(word));
    const auto keep = [&](qsizetype headLength, qsizetype tailStart) {
        words = words.first(headLength) + words.sliced(tailStart);
        keys = keys.first(headLength) + keys.sliced(tailStart);
    };
    qsizetype resume = 0;
    for (int applied = 0; applied < mostCorrections;) {
        const std::optional<MarkerMatch> marker = findMarker(words, keys, resume);
        if (!marker)
            break;
        const qsizetype afterStart = marker->start + marker->length;
        if (marker->start == 0) {
            // Dropping words at the front of a list costs nothing per word kept.
            words.remove(0, afterStart);
            keys.remove(0, afterStart);
            resume = 0;
            continue;
        }
        ++applied;
        const Words before = words.first(marker->start);
        if (marker->restart) {
            const qsizetype cut = lastSentenceStart(before);
            keep(cut, afterStart);
            resume = cut;
        } else if (afterStart == words.size()) {
            // A correction marker spoken last replaces nothing.
            return before;
        } else {
            const Words after = words.sliced(afterStart);
            const qsizetype anchor = anchorIndex(before, after.first(sentenceEnd(after)));
            keep(anchor, afterStart);
            for (qsizetype i = 0; i < anchor; ++i) {
                if (words[i].endsWith(u','))
                    words[i].chop(1);
            }
            resume = anchor;
        }
    }
    return words;
}

// A run of the same word collapses to its first one; numbers, days, months and meridiems may
// repeat ("five five"), and so may a word across a full stop.
Words removeStutters(const Words& words)
{
    Words result;
    QString lastKey;
    for (const QString& word : words) {
        const QString wordKey = key(word);
        const bool stutter = !result.isEmpty() && wordKey == lastKey && !result.last().endsWith(u'.')
            && Graphemes::count(wordKey) <= 11 && kind(wordKey) == Kind::none;
        if (stutter)
            continue;
        result.append(word);
        lastKey = wordKey;
    }
    return result;
}

QString capitaliseSentences(const QString& text)
{
    QString result;
    bool pending = true;
    for (const QString& character : Graphemes::split(text)) {
        if (pending && Graphemes::isLetter(character)) {
            result += character.toUpper();
            pending = false;
            continue;
        }
        result += character;
        if (pending)
            pending = !Graphemes::isNumber(character);
        else
            pending = character == u"." || character == u"!" || character == u"?";
    }
    return result;
}

QString finish(const Words& words)
{
    QString text = words.join(u' ');
    text.replace(QStringLiteral(" ,"), QStringLiteral(","));
    text.replace(QStringLiteral(",,"), QStringLiteral(","));
    text = Trim::characters(text, u", ");
    if (text.isEmpty())
        return {};

    QStringList pieces = text.split(u' ');
    for (QString& piece : pieces) {
        if (piece == u"i" || piece.startsWith(u"i'"))
            piece[0] = u'I';
    }
    text = capitaliseSentences(pieces.join(u' '));

    const QStringList characters = Graphemes::split(text);
    if (!Graphemes::isLetter(characters.last()) && !Graphemes::isNumber(characters.last()))
        return text;
    const qsizetype lastStop = std::max({text.lastIndexOf(u'.'), text.lastIndexOf(u'!'), text.lastIndexOf(u'?')});
    const QString firstWord = text.sliced(lastStop + 1).split(u' ', Qt::SkipEmptyParts).value(0);
    return text + (questionStarts().contains(key(firstWord)) ? u'?' : u'.');
}

// "at 530" → "at 5:30". Non-ASCII digits match the pattern but do not read as a time.
QString formatTimes(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\b(at|by|around|till|until|before|after|from|to|meet you|call you)\\s+(\\d{1,2})(\\d{2})\\b"
                       "(?!\\s*(?:%|percent|rupees|dollars|km|kg))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (!pattern.isValid())
        return text;
    QList<QRegularExpressionMatch> matches;
    for (auto found = pattern.globalMatch(text); found.hasNext();)
        matches.append(found.next());

    QString result = text;
    // Last to first, so that earlier positions stay valid.
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        bool hourRead = false;
        bool minutesRead = false;
        const int hour = match->captured(2).toInt(&hourRead, 10);
        const int minutes = match->captured(3).toInt(&minutesRead, 10);
        if (!hourRead || !minutesRead || hour > 23 || minutes > 59)
            continue;
        result.replace(match->capturedStart(), match->capturedLength(),
            match->captured(1) + u' ' + QString::number(hour) + u':' + match->captured(3));
    }
    return result;
}

// Lower-cased runs of letters and digits.
Words plainWords(const QString& text)
{
    return Graphemes::letterAndNumberRuns(text.toLower());
}

// Two spellings of one word ("colour" and "color", "walks" and "walked"), not two words that
// merely share a stem ("run" and "running").
bool close(const QString& first, const QString& second)
{
    const QStringList a = Graphemes::split(first);
    const QStringList b = Graphemes::split(second);
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix])
        ++prefix;
    return prefix >= 2 && prefix >= shorter - 1 && std::abs(a.size() - b.size()) <= 3;
}

bool closeToAny(const QString& word, const Words& words)
{
    return std::any_of(words.cbegin(), words.cend(), [&word](const QString& other) { return close(word, other); });
}

} // namespace

QString DictationCleaner::clean(const QString& heard)
{
    Words words = Whitespace::split(heard);
    words.removeIf([](const QString& word) { return fillers().contains(key(word)); });
    return formatTimes(finish(removeStutters(applyCorrections(words))));
}

bool DictationCleaner::keepsWords(const QString& cleaned, const QString& rewrite)
{
    const Words a = plainWords(cleaned);
    const Words b = plainWords(rewrite);
    if (a.isEmpty() || b.isEmpty())
        return false;
    const bool nothingAdded = std::all_of(b.cbegin(), b.cend(), [&a](const QString& word) {
        return a.contains(word) || word == u"the" || word == u"a" || word == u"an" || closeToAny(word, a);
    });
    if (!nothingAdded)
        return false;
    const auto kept = std::count_if(
        a.cbegin(), a.cend(), [&b](const QString& word) { return b.contains(word) || closeToAny(word, b); });
    return double(kept) / double(a.size()) >= 0.85;
}

} // namespace ostrel
