#pragma once

#include <QString>

namespace ostrel {

// An offline answer: a text to show and speak, or a countdown for the caller to start.
struct QuickAnswer {
    enum class Kind { text, startTimer };
    Kind kind = Kind::text;
    QString text; // for Kind::text
    qint64 minutes = 0; // for Kind::startTimer

    static QuickAnswer saying(QString text) { return {Kind::text, std::move(text), 0}; }
    static QuickAnswer startTimer(qint64 minutes) { return {Kind::startTimer, {}, minutes}; }

    bool operator==(const QuickAnswer&) const = default;
};

} // namespace ostrel
