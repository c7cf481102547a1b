#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace ostrel {

// The one running countdown: what it is for, when it started and when it ends. Kept by the model,
// which stores it under "countdown_timer" so that it survives a restart.
struct CountdownTimer {
    QString label;
    QDateTime startedAt;
    QDateTime endsAt;

    // Labelled "<minutes> min timer" when no label is given.
    CountdownTimer(qint64 minutes, const std::optional<QString>& label, const QDateTime& now);
    CountdownTimer(QString label, QDateTime startedAt, QDateTime endsAt);

    double duration() const;
    // Seconds until the end, never below 0.
    double remaining(const QDateTime& at) const;
    bool isFinished(const QDateTime& at) const { return at >= endsAt; }
    // The elapsed share, at most 1 (negative before the start); 1 for a countdown of no length.
    double progress(const QDateTime& at) const;
    // Whole minutes left, rounded up: 59 s left is 1, none left is 0.
    qint64 minutesLeft(const QDateTime& at) const;
    // Adds minutes after the end, or after `now` when the end has passed already.
    void extend(qint64 minutes, const QDateTime& now);

    // {"label": text, "startedAt": seconds, "endsAt": seconds}; instants as the settings values
    // write them.
    QJsonValue toJson() const;
    // None unless all three keys are there with those types.
    static std::optional<CountdownTimer> fromJson(const QJsonValue& value);

    bool operator==(const CountdownTimer&) const = default;
};

} // namespace ostrel
