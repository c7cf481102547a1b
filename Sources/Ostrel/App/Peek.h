#pragma once

#include "Ostrel/App/LevelKind.h"
#include "OstrelCore/Capture/ClipboardKind.h"
#include "OstrelCore/Capture/ShelfItem.h"
#include "OstrelCore/Models/NotchTab.h"
#include "OstrelCore/Monitor/AppMemory.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace ostrel {

// One transient message of the notch. Each kind carries what it shows, and fixes the tab a click
// opens and how long it stays. Equal when the kind and every payload value are equal (seconds and
// levels exactly).
struct Peek {
    struct Greeting {
        QString text;
        bool operator==(const Greeting&) const = default;
    };
    struct WelcomeBack {
        double breakSeconds = 0;
        bool operator==(const WelcomeBack&) const = default;
    };
    struct BreakNudge {
        double workedSeconds = 0;
        bool operator==(const BreakNudge&) const = default;
    };
    struct ShelfAdded {
        ShelfItem item;
        bool operator==(const ShelfAdded&) const = default;
    };
    struct Copied {
        ClipboardKind kind = ClipboardKind::text;
        bool operator==(const Copied&) const = default;
    };
    struct Message {
        // The symbol of a message that reports a failure.
        static inline const QString warningSymbol = QStringLiteral("exclamationmark.triangle");

        QString text;
        QString symbol;
        bool operator==(const Message&) const = default;
    };
    struct Pulse {
        QString text;
        QString symbol;
        bool operator==(const Pulse&) const = default;
    };
    struct TimerDone {
        QString label;
        bool operator==(const TimerDone&) const = default;
    };
    struct StorageChecked {
        qint64 free = 0;
        std::optional<QString> biggest;
        qint64 biggestBytes = 0;
        bool low = false;
        bool operator==(const StorageChecked&) const = default;
    };
    struct MemoryHeavy {
        AppMemory app;
        bool operator==(const MemoryHeavy&) const = default;
    };
    struct MeetingSuggestion {
        QString appName;
        bool operator==(const MeetingSuggestion&) const = default;
    };
    struct MeetingNotesReady {
        QUrl notes;
        bool operator==(const MeetingNotesReady&) const = default;
    };
    struct Level {
        LevelKind kind;
        float level = 0;
        bool operator==(const Level&) const = default;
    };
    struct BreakStarted {
        bool operator==(const BreakStarted&) const = default;
    };
    struct DailyRecap {
        bool operator==(const DailyRecap&) const = default;
    };
    struct NowPlaying {
        bool operator==(const NowPlaying&) const = default;
    };

    using Kind = std::variant<Greeting, WelcomeBack, BreakNudge, ShelfAdded, Copied, Message, Pulse, TimerDone,
        StorageChecked, MemoryHeavy, MeetingSuggestion, MeetingNotesReady, Level, BreakStarted, DailyRecap, NowPlaying>;

    Kind kind;

    // The tab a click opens; none for messages that lead nowhere.
    std::optional<NotchTab> destination() const;
    // Seconds on screen.
    double duration() const;

    template <typename Case>
    bool is() const
    {
        return std::holds_alternative<Case>(kind);
    }

    bool operator==(const Peek&) const = default;
};

} // namespace ostrel
