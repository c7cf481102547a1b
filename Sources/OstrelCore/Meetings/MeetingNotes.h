#pragma once

#include "OstrelCore/Support/RawValue.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ostrel {

class Calendar;

// The text rules of meeting notes: merging the two transcribed tracks into one conversation,
// the summary request and its reply, and the Markdown notes document with its file name.
// Pure functions that never fail.
struct MeetingNotes {
    // Who spoke: the microphone track is the user, the call's audio everyone else.
    enum class Speaker { you, others };

    // One stretch of speech; times are seconds from the start of the recording.
    struct Segment {
        double start = 0;
        double end = 0;
        Speaker speaker = Speaker::you;
        QString text;

        // The keyed form: "start", "end", "speaker" (its raw value) and "text".
        QJsonObject encoded() const;
        // None unless all four keys are present with values of the right kind and a known speaker.
        static std::optional<Segment> decoded(const QJsonObject& object);

        bool operator==(const Segment&) const = default;
    };

    // The notes a language model wrote from the transcript.
    struct Summary {
        QString summary;
        QStringList actions;
        QStringList points;

        bool operator==(const Summary&) const = default;
    };

    // What documents show for a speaker: "You" or "Others".
    static QString label(Speaker speaker);

    // One conversation in time order: the microphone's echoes of the call are dropped, blank
    // segments go, and consecutive segments of one speaker less than 4 s apart become one turn.
    static QList<Segment> merge(const QList<Segment>& you, const QList<Segment>& others);
    // The segments with the user's spoken requests to start or stop the notes removed.
    static QList<Segment> withoutCommands(const QList<Segment>& segments);

    static QString clock(double seconds);
    // One "Label (m:ss): text" line per segment.
    static QString transcriptText(const QList<Segment>& segments);
    // The text cut at line feeds into pieces of at most `limit` characters where lines allow.
    static QStringList chunks(const QString& text, qsizetype limit);

    static const QString& summaryInstructions();
    // The summary in a model's reply to `summaryInstructions`; none when the reply holds nothing.
    static std::optional<Summary> parseSummary(const QString& reply);

    static QString markdown(const QString& title, const QDateTime& started, double duration,
        const std::optional<QString>& app, const std::optional<Summary>& summary, const QList<Segment>& segments,
        const Calendar& calendar);
    // "yyyy-MM-dd HH.mm <title>.md" in the calendar's time zone; the title can't make it a path.
    static QString fileName(const QDateTime& started, const QString& title, const Calendar& calendar);
    // The same name made unique among the names `taken` reports: " 2", " 3", … before ".md".
    static QString fileName(const QDateTime& started, const QString& title, const Calendar& calendar,
        const std::function<bool(const QString&)>& taken);

    // Desktop meeting applications by exact identifier, to their display names.
    static const QMap<QString, QString>& meetingApps();
    // The meeting service a browser window's title shows, if any.
    static std::optional<QString> webMeeting(const QString& title);
};

template <>
struct RawValues<MeetingNotes::Speaker> {
    static constexpr std::array cases {
        std::pair {MeetingNotes::Speaker::you, "you"},
        std::pair {MeetingNotes::Speaker::others, "others"},
    };
};

} // namespace ostrel
