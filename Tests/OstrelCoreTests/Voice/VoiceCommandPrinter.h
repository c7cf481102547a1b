#pragma once

#include "OstrelCore/Voice/VoiceCommand.h"

#include <ostream>
#include <optional>

namespace ostrel {

inline std::ostream& operator<<(std::ostream& out, const std::optional<QString>& text)
{
    return text ? out << '"' << text->toStdString() << '"' : out << "none";
}

// Shows a command as its case name and payload, so a failing table row says what was parsed.
inline void PrintTo(const VoiceCommand& command, std::ostream* out)
{
    std::visit(
        [out](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            using V = VoiceCommand;
            if constexpr (std::is_same_v<C, V::Open>)
                *out << "open(" << std::optional(c.name) << ')';
            else if constexpr (std::is_same_v<C, V::Message>)
                *out << "message(" << toString(c.app).toStdString() << ", " << c.to << ", " << c.text << ')';
            else if constexpr (std::is_same_v<C, V::Email>)
                *out << "email(" << (c.client ? toString(*c.client).toStdString() : "none") << ", " << c.to << ", "
                     << std::optional(c.about) << ')';
            else if constexpr (std::is_same_v<C, V::Search>)
                *out << "search(" << c.site << ", " << std::optional(c.query) << ')';
            else if constexpr (std::is_same_v<C, V::RewriteSelection>)
                *out << "rewriteSelection(" << std::optional(c.how) << ')';
            else if constexpr (std::is_same_v<C, V::Close>)
                *out << "close(" << c.target << ", " << toString(c.kind).toStdString() << ')';
            else if constexpr (std::is_same_v<C, V::EditDraft>)
                *out << "editDraft(" << int(c.edit.kind) << ", " << std::optional(c.edit.text) << ')';
            else if constexpr (std::is_same_v<C, V::Play>)
                *out << "play(" << int(c.target.kind) << ", " << c.target.index << ')';
            else if constexpr (std::is_same_v<C, V::Media>)
                *out << "media(" << int(c.key) << ')';
            else if constexpr (std::is_same_v<C, V::PlayMusic>)
                *out << "playMusic(" << std::optional(c.query) << ", " << toString(c.service).toStdString() << ')';
            else if constexpr (std::is_same_v<C, V::InBrowser>) {
                *out << "inBrowser(" << c.browser.toStdString() << ", ";
                PrintTo(*c.command, out);
                *out << ')';
            } else if constexpr (std::is_same_v<C, V::Sequence>) {
                *out << "sequence(";
                for (const VoiceCommand& step : c.commands) {
                    PrintTo(step, out);
                    *out << "; ";
                }
                *out << ')';
            } else if constexpr (std::is_same_v<C, V::MeetingNotes>)
                *out << "meetingNotes(" << c.start << ')';
            else
                *out << "cancelDraft";
        },
        command.value);
}

} // namespace ostrel
