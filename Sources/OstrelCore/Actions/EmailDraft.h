#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// A subject and a body for an email about a spoken topic.
struct EmailDraft {
    QString subject;
    QString body;

    // The draft written without a language model: the topic as the subject (shortened past 60
    // characters) and a short greeting, the topic and a sign-off as the body.
    static EmailDraft plain(const std::optional<QString>& to, const QString& about, const QString& firstName);

    bool operator==(const EmailDraft&) const = default;
};

} // namespace ostrel
