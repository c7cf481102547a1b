#pragma once

#include "OstrelCore/Models/EmailApp.h"
#include "OstrelCore/Support/RawValue.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace ostrel {

// The families of values that spoken commands carry. Those with raw texts use the case names.

enum class MessageApp { whatsapp, messages };

template <>
struct RawValues<MessageApp> {
    static constexpr std::array cases {
        std::pair {MessageApp::whatsapp, "whatsapp"},
        std::pair {MessageApp::messages, "messages"},
    };
};

enum class MusicService { youtube, spotify, appleMusic };

template <>
struct RawValues<MusicService> {
    static constexpr std::array cases {
        std::pair {MusicService::youtube, "youtube"},
        std::pair {MusicService::spotify, "spotify"},
        std::pair {MusicService::appleMusic, "appleMusic"},
    };
};

// What a close command acts on; `any` lets the runner decide from the target.
enum class CloseKind { any, app, tab, window };

template <>
struct RawValues<CloseKind> {
    static constexpr std::array cases {
        std::pair {CloseKind::any, "any"},
        std::pair {CloseKind::app, "app"},
        std::pair {CloseKind::tab, "tab"},
        std::pair {CloseKind::window, "window"},
    };
};

enum class MediaKey { playPause, next, previous };

// A change to the draft the previous command made.
struct DraftEdit {
    enum class Kind {
        replace, // the text becomes the draft's body
        append, // the text is added to the body
        instruction, // the text asks the language model to rework the draft
    };
    Kind kind = Kind::replace;
    QString text;

    bool operator==(const DraftEdit&) const = default;
};

// An item of the current video result list, or a step through it.
struct PlayTarget {
    enum class Kind { index, last, next, previous };
    Kind kind = Kind::next;
    int index = 0; // the position from 1; only for Kind::index

    static PlayTarget at(int position) { return {Kind::index, position}; }
    bool operator==(const PlayTarget&) const = default;
};

// One spoken command, as the grammar understood it. Commands compare equal when they have the
// same case and equal payloads.
struct VoiceCommand {
    // Open the application or site named as heard.
    struct Open {
        QString name;
        bool operator==(const Open&) const = default;
    };
    struct Message {
        MessageApp app = MessageApp::whatsapp;
        std::optional<QString> to; // none when no recipient was said
        std::optional<QString> text; // none when no body was said
        bool operator==(const Message&) const = default;
    };
    struct Email {
        std::optional<EmailApp> client; // none when no mail app was named
        std::optional<QString> to;
        QString about; // what the email should say or be about
        bool operator==(const Email&) const = default;
    };
    struct Search {
        std::optional<QString> site; // none for a general web search
        QString query;
        bool operator==(const Search&) const = default;
    };
    // Rewrite the selected text; `how` is a whole instruction sentence for the language model.
    struct RewriteSelection {
        QString how;
        bool operator==(const RewriteSelection&) const = default;
    };
    struct Close {
        std::optional<QString> target; // none for the current one
        CloseKind kind = CloseKind::any;
        bool operator==(const Close&) const = default;
    };
    struct EditDraft {
        DraftEdit edit;
        bool operator==(const EditDraft&) const = default;
    };
    struct Play {
        PlayTarget target;
        bool operator==(const Play&) const = default;
    };
    struct Media {
        MediaKey key = MediaKey::playPause;
        bool operator==(const Media&) const = default;
    };
    struct PlayMusic {
        QString query;
        MusicService service = MusicService::youtube;
        bool operator==(const PlayMusic&) const = default;
    };
    // Carry out `command` in the named browser (lower case).
    struct InBrowser {
        QString browser;
        std::shared_ptr<const VoiceCommand> command;
        bool operator==(const InBrowser& other) const;
    };
    struct Sequence {
        std::vector<VoiceCommand> commands;
        bool operator==(const Sequence&) const = default;
    };
    struct MeetingNotes {
        bool start = true;
        bool operator==(const MeetingNotes&) const = default;
    };
    // Discard the draft the previous command made.
    struct CancelDraft {
        bool operator==(const CancelDraft&) const = default;
    };

    using Case = std::variant<Open, Message, Email, Search, RewriteSelection, Close, EditDraft, Play, Media, PlayMusic,
        InBrowser, Sequence, MeetingNotes, CancelDraft>;

    template <typename Alternative>
    requires(
        !std::is_same_v<std::remove_cvref_t<Alternative>, VoiceCommand> && std::is_constructible_v<Case, Alternative&&>)
        VoiceCommand(Alternative&& alternative)
        : value(std::forward<Alternative>(alternative))
    {
    }

    static VoiceCommand inBrowser(QString browser, VoiceCommand command);

    template <typename Alternative>
    const Alternative* as() const
    {
        return std::get_if<Alternative>(&value);
    }

    bool operator==(const VoiceCommand&) const = default;

    Case value;
};

} // namespace ostrel
