#pragma once

#include "OstrelCore/Voice/VoiceCommand.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <optional>

// The offline English grammar of spoken commands. Every function is pure and never fails: an
// utterance that fits no form gives no command, and the caller treats it as dictation or a question.
// Patterns are compiled once and kept, case-insensitive and Unicode-aware; one that does not
// compile counts as no match.
namespace ostrel::VoiceCommands {

// The one entry point: the command the utterance asks for, if any. Trailing ".", "?" and "!",
// politeness and a browser phrase ("… in chrome") are taken off first; several commands joined by
// " and " or " and then " make a sequence.
std::optional<VoiceCommand> parse(const QString& utterance);

// The first command that one of the twelve matchers below finds in `text`, tried in a fixed order.
std::optional<VoiceCommand> single(const QString& text);
// A sequence of two or more single commands joined by " and then " or " and ".
std::optional<VoiceCommand> compound(const QString& text);
// `text` without leading and trailing courtesies ("please", "can you", "for me please" …).
QString stripPoliteness(const QString& text);

using Groups = QMap<QString, QString>;
// The named groups (of "to", "body", "about", "client", "client2", "site", "q", "app", "how",
// "lang", "what") that took part in the first match of `pattern` in `text`; none when the pattern
// does not compile or does not match.
std::optional<Groups> match(const QString& pattern, const QString& text);

// The matchers, one per family of command forms.
std::optional<VoiceCommand> meeting(const QString& text);
std::optional<VoiceCommand> cancel(const QString& text);
std::optional<VoiceCommand> editDraft(const QString& text);
std::optional<VoiceCommand> rewrite(const QString& text);
std::optional<VoiceCommand> close(const QString& text);
std::optional<VoiceCommand> play(const QString& text);
std::optional<VoiceCommand> media(const QString& text);
std::optional<VoiceCommand> music(const QString& text);
std::optional<VoiceCommand> email(const QString& text);
std::optional<VoiceCommand> message(const QString& text);
std::optional<VoiceCommand> search(const QString& text);
std::optional<VoiceCommand> open(const QString& text);

// A spoken person or target name tidied for use: "my" and "the" dropped, each word capitalised.
QString cleanName(const QString& name);

// Spoken list positions: "first" … "tenth", "one" … "ten", "1st" … "3rd" and "top".
const QHash<QString, int>& ordinals();

} // namespace ostrel::VoiceCommands
