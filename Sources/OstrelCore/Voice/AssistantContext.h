#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// The day's facts that offline answers may use, gathered afresh for each question.
struct AssistantContext {
    QDateTime now; // the moment of the question
    qint64 workedSeconds = 0; // time worked today
    qint64 breaks = 0; // breaks taken today
    qint64 longestStretchSeconds = 0; // longest stretch of work without a break today
    std::optional<QString> topApp; // the application used most today
    QString firstName; // the user's first name

    bool operator==(const AssistantContext&) const = default;
};

} // namespace ostrel
