#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// What the voice panel shows. Equal when the kind and every value are equal.
struct VoicePhase {
    enum class Kind { idle, listening, thinking, answer, typed, notice, done };

    Kind kind = Kind::idle;
    QString question; // answer: the question as heard
    QString text; // answer, typed, notice: the text; done: the title
    QString source; // answer: who answered
    std::optional<QString> detail; // done
    QString symbol; // notice, done
    bool settings = false; // notice: the card offers the settings
    bool ok = false; // done

    static VoicePhase idle() { return {}; }
    static VoicePhase listening() { return {Kind::listening, {}, {}, {}, {}, {}, false, false}; }
    static VoicePhase thinking() { return {Kind::thinking, {}, {}, {}, {}, {}, false, false}; }
    static VoicePhase answer(QString question, QString text, QString source)
    {
        return {Kind::answer, std::move(question), std::move(text), std::move(source), {}, {}, false, false};
    }
    static VoicePhase typed(QString text) { return {Kind::typed, {}, std::move(text), {}, {}, {}, false, false}; }
    static VoicePhase notice(QString text, QString symbol, bool settings)
    {
        return {Kind::notice, {}, std::move(text), {}, {}, std::move(symbol), settings, false};
    }
    static VoicePhase done(QString title, std::optional<QString> detail, QString symbol, bool ok)
    {
        return {Kind::done, {}, std::move(title), {}, std::move(detail), std::move(symbol), false, ok};
    }

    bool is(Kind k) const { return kind == k; }
    // Whether cards of this phase hide by time (listening and thinking never do).
    bool hidesByTime() const { return kind != Kind::idle && kind != Kind::listening && kind != Kind::thinking; }
    // The case name, for logs: it never carries what was said.
    const char* caseName() const;

    bool operator==(const VoicePhase&) const = default;
};

} // namespace ostrel
