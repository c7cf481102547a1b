#include "OstrelCore/Meetings/MeetingNotes.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/FormatClock.h"
#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Trim.h"
#include "OstrelCore/Support/UniqueFileName.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ostrel {

namespace {

bool hasLetterOrDigit(const QString& text)
{
    const QStringList characters = Graphemes::split(text);
    return std::any_of(
        characters.begin(), characters.end(), [](const QString& c) { return Graphemes::isLetterOrNumber(c); });
}

// Whether the microphone segment overlaps the call segment long enough to be heard from it: a
// share of the segment's length, or a fixed sliver for segments too short to measure by share.
bool overlapsEnough(const MeetingNotes::Segment& mine, const MeetingNotes::Segment& theirs)
{
    const double overlap = std::min(theirs.end, mine.end) - std::max(theirs.start, mine.start);
    const double length = mine.end - mine.start;
    return length >= 0.1 ? overlap > 0.3 * length : overlap > 0.03;
}

// At least half of the microphone words (repeats counted) occur in the call segment.
bool repeats(const QStringList& mine, const QSet<QString>& theirs)
{
    if (mine.isEmpty())
        return false;
    const auto heard = std::count_if(mine.begin(), mine.end(), [&](const QString& w) { return theirs.contains(w); });
    return double(heard) / double(mine.size()) >= 0.5;
}

QString dateLine(const QDateTime& started, double duration, const std::optional<QString>& app, const Calendar& calendar)
{
    const QDateTime local = started.toTimeZone(calendar.timeZone());
    const QLocale& locale = calendar.locale();
    // Half-minutes round up; a short call still reads as a minute. Clamped so that no value
    // converts out of range.
    const double rounded = std::round(duration / 60.0);
    const qint64 minutes = std::isnan(rounded) ? 1 : qint64(std::clamp(rounded, 1.0, 1e15));
    QString line = locale.toString(local.date(), QLocale::LongFormat) + u' '
        + locale.toString(local.time(), QLocale::ShortFormat) + u" · "_s + QString::number(minutes) + u" min"_s;
    if (app)
        line += u" · "_s + *app;
    return line;
}

} // namespace

QJsonObject MeetingNotes::Segment::encoded() const
{
    return {{u"start"_s, start}, {u"end"_s, end}, {u"speaker"_s, toString(speaker)}, {u"text"_s, text}};
}

std::optional<MeetingNotes::Segment> MeetingNotes::Segment::decoded(const QJsonObject& object)
{
    const QJsonValue start = object.value(u"start"_s);
    const QJsonValue end = object.value(u"end"_s);
    const QJsonValue text = object.value(u"text"_s);
    const std::optional<Speaker> speaker = fromString<Speaker>(object.value(u"speaker"_s).toString());
    if (!start.isDouble() || !end.isDouble() || !text.isString() || !speaker)
        return std::nullopt;
    return Segment {start.toDouble(), end.toDouble(), *speaker, text.toString()};
}

QString MeetingNotes::label(Speaker speaker)
{
    static const char* const labels[] {"You", "Others"};
    return caseText(speaker, labels);
}

QList<MeetingNotes::Segment> MeetingNotes::merge(const QList<Segment>& you, const QList<Segment>& others)
{
    QList<QSet<QString>> othersWords;
    for (const Segment& o : others) {
        const QStringList words = Graphemes::letterAndNumberRuns(o.text.toLower());
        othersWords.append(QSet<QString>(words.begin(), words.end()));
    }

    QList<Segment> all;
    for (const Segment& y : you) {
        const QStringList words = Graphemes::letterAndNumberRuns(y.text.toLower());
        bool echo = false;
        for (qsizetype i = 0; i < others.size() && !echo; ++i)
            echo = overlapsEnough(y, others[i]) && repeats(words, othersWords[i]);
        if (!echo)
            all.append(y);
    }
    all.append(others);
    all.removeIf([](const Segment& s) { return Trim::spacesAndTabs(s.text).isEmpty(); });
    // Stable, so at equal starts the microphone stays ahead and each track keeps its order.
    std::stable_sort(all.begin(), all.end(), [](const Segment& a, const Segment& b) { return a.start < b.start; });

    QList<Segment> turns;
    for (const Segment& current : all) {
        const QString text = Trim::spacesAndTabs(current.text);
        if (!turns.isEmpty() && turns.last().speaker == current.speaker && current.start - turns.last().end < 4.0) {
            Segment& last = turns.last();
            last.text += u' ' + text;
            last.end = std::max(last.end, current.end);
        } else {
            turns.append({current.start, current.end, current.speaker, text});
        }
    }
    return turns;
}

QList<MeetingNotes::Segment> MeetingNotes::withoutCommands(const QList<Segment>& segments)
{
    // "Hey Bexo, stop taking notes", "Bexo please start the meeting notes": the assistant's name,
    // then one of the verbs, then "note(s)" within a short stretch of the same sentence.
    static const QRegularExpression command(
        uR"((?i)\b(?:hey\s+)?bexo[,.]?\s+(?:please\s+)?(?:start|stop|take|end|finish|begin)\b[^.?!]{0,30}?\bnotes?\b[.?!]?)"_s,
        QRegularExpression::UseUnicodePropertiesOption);
    if (!command.isValid())
        return segments;
    QList<Segment> kept;
    for (Segment segment : segments) {
        QString text = segment.text;
        text.remove(command);
        text.replace(u"  "_s, u" "_s);
        segment.text = Trim::spacesAndTabs(text);
        if (hasLetterOrDigit(segment.text))
            kept.append(segment);
    }
    return kept;
}

QString MeetingNotes::clock(double seconds)
{
    return formatClock(seconds);
}

QString MeetingNotes::transcriptText(const QList<Segment>& segments)
{
    QStringList lines;
    for (const Segment& s : segments)
        lines.append(label(s.speaker) + u" ("_s + clock(s.start) + u"): "_s + s.text);
    return lines.join(u'\n');
}

QStringList MeetingNotes::chunks(const QString& text, qsizetype limit)
{
    if (Graphemes::count(text) <= limit)
        return {text};
    QStringList result;
    QString chunk;
    qsizetype chunkLength = 0;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype lineLength = Graphemes::count(line);
        if (!chunk.isEmpty() && chunkLength + lineLength + 1 > limit) {
            result.append(chunk);
            chunk.clear();
            chunkLength = 0;
        }
        if (!chunk.isEmpty()) {
            chunk += u'\n';
            ++chunkLength;
        }
        chunk += line;
        chunkLength += lineLength;
    }
    if (!chunk.isEmpty())
        result.append(chunk);
    return result;
}

const QString& MeetingNotes::summaryInstructions()
{
    static const QString instructions = QStringList {
        uR"(You write meeting notes from a transcript. "You" is the person taking the notes; "Others" is everyone else on the call. Reply in exactly this format, plain text, no other headings:)"_s,
        u"SUMMARY:"_s,
        u"<2-4 sentences>"_s,
        u"ACTION ITEMS:"_s,
        uR"(- <task, with who and when if said> (or "- None"))"_s,
        u"KEY POINTS:"_s,
        u"- <point>"_s,
        u"Only use what was said. Don't invent names, dates or numbers."_s,
    }.join(u'\n');
    return instructions;
}

std::optional<MeetingNotes::Summary> MeetingNotes::parseSummary(const QString& reply)
{
    enum class Section { none, summary, actions, points };
    Section section = Section::none;
    QStringList summaryParts;
    Summary result;

    const auto add = [&](const QString& text) {
        if (text.isEmpty())
            return;
        if (section == Section::summary) {
            summaryParts.append(text);
            return;
        }
        const bool bulleted = text.startsWith(u'-') || text.startsWith(u'•') || text.startsWith(u'*');
        QString item = bulleted ? Trim::spacesAndTabs(QStringView(text).mid(1)) : text;
        if (item.isEmpty())
            return;
        if (section == Section::points) {
            result.points.append(item);
        } else if (section == Section::actions && item.toLower() != u"none"_s) {
            item.remove(u"[ ] "_s, Qt::CaseInsensitive);
            result.actions.append(item);
        }
    };

    for (const QString& line : reply.split(u'\n', Qt::SkipEmptyParts)) {
        const QString t = Trim::spacesAndTabs(line);
        const QString upper = t.toUpper();
        const std::optional<Section> heading = upper.startsWith(u"SUMMARY"_s) ? std::optional(Section::summary)
            : upper.startsWith(u"ACTION ITEMS"_s)                             ? std::optional(Section::actions)
            : upper.startsWith(u"KEY POINTS"_s)                               ? std::optional(Section::points)
                                                                              : std::nullopt;
        if (!heading) {
            add(t);
            continue;
        }
        section = *heading;
        // What follows the heading's colon on its own line is the section's first entry.
        const qsizetype colon = t.indexOf(u':');
        if (colon >= 0)
            add(Trim::spacesAndTabs(QStringView(t).mid(colon + 1)));
    }

    result.summary = Trim::spacesAndTabs(summaryParts.join(u' '));
    if (result.summary.isEmpty() && result.actions.isEmpty() && result.points.isEmpty())
        return std::nullopt;
    return result;
}

QString MeetingNotes::markdown(const QString& title, const QDateTime& started, double duration,
    const std::optional<QString>& app, const std::optional<Summary>& summary, const QList<Segment>& segments,
    const Calendar& calendar)
{
    QStringList lines {u"# "_s + title, QString(), dateLine(started, duration, app, calendar), QString()};
    if (summary) {
        if (!summary->summary.isEmpty())
            lines << u"## Summary"_s << QString() << summary->summary << QString();
        lines << u"## Action items"_s << QString();
        for (const QString& action : summary->actions)
            lines << u"- [ ] "_s + action;
        if (summary->actions.isEmpty())
            lines << u"- None"_s;
        lines << QString();
        if (!summary->points.isEmpty()) {
            lines << u"## Key points"_s << QString();
            for (const QString& point : summary->points)
                lines << u"- "_s + point;
            lines << QString();
        }
    }
    lines << u"## Transcript"_s << QString();
    // Two trailing spaces make a Markdown line break, so each turn shows on its own line.
    for (const Segment& s : segments)
        lines << u"**"_s + label(s.speaker) + u"** ("_s + clock(s.start) + u"): "_s + s.text + u"  "_s;
    if (segments.isEmpty())
        lines << u"_Nothing was heard._"_s;
    return lines.join(u'\n') + u'\n';
}

QString MeetingNotes::fileName(const QDateTime& started, const QString& title, const Calendar& calendar)
{
    return fileName(started, title, calendar, [](const QString&) { return false; });
}

QString MeetingNotes::fileName(const QDateTime& started, const QString& title, const Calendar& calendar,
    const std::function<bool(const QString&)>& taken)
{
    const DateComponents c = calendar.components(started);
    const QString stamp = QString::asprintf("%04lld-%02lld-%02lld %02lld.%02lld ", c.year.value_or(0),
        c.month.value_or(0), c.day.value_or(0), c.hour.value_or(0), c.minute.value_or(0));
    // The slash is the only path separator here; the stamp's leading digits keep the name from
    // ever being a hidden file or "..", whatever the title.
    QString safeTitle = title;
    safeTitle.replace(u'/', u'-').replace(u':', u'.');
    // Control characters (NUL among them) can't be typed or shown in a file name.
    for (QChar& c : safeTitle) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    // File systems take names of up to 255 bytes; room is kept for " 99.md".
    constexpr qsizetype largestName = 255 - 6;
    while (!safeTitle.isEmpty() && (stamp + safeTitle).toUtf8().size() > largestName)
        safeTitle.chop(safeTitle.size() >= 2 && safeTitle.back().isLowSurrogate() ? 2 : 1);
    return UniqueFileName::pick(stamp + safeTitle, u".md"_s, taken);
}

const QMap<QString, QString>& MeetingNotes::meetingApps()
{
    static const QMap<QString, QString> apps {
        {u"us.zoom.xos"_s, u"Zoom"_s},
        {u"com.microsoft.teams2"_s, u"Microsoft Teams"_s},
        {u"com.microsoft.teams"_s, u"Microsoft Teams"_s},
        {u"com.cisco.webexmeetingsapp"_s, u"Webex"_s},
        {u"com.apple.FaceTime"_s, u"FaceTime"_s},
        {u"com.tinyspeck.slackmacgap"_s, u"Slack"_s},
        {u"net.whatsapp.WhatsApp"_s, u"WhatsApp"_s},
        {u"com.hnc.Discord"_s, u"Discord"_s},
        {u"com.skype.skype"_s, u"Skype"_s},
    };
    return apps;
}

std::optional<QString> MeetingNotes::webMeeting(const QString& title)
{
    const QString t = title.toLower();
    if (t.startsWith(u"meet -"_s) || t.contains(u"google meet"_s) || t.contains(u"meet.google.com"_s))
        return u"Google Meet"_s;
    if (t.contains(u"zoom meeting"_s) || t.contains(u"zoom workplace"_s))
        return u"Zoom"_s;
    if (t.contains(u"microsoft teams"_s) && (t.contains(u"meeting"_s) || t.contains(u"call"_s)))
        return u"Microsoft Teams"_s;
    return std::nullopt;
}

} // namespace ostrel
