#include "Ostrel/Features/Notch/NotchState.h"

#include "Ostrel/Features/Assistant/VoiceAssistant.h"

#include <algorithm>

namespace ostrel {

namespace {

// Height of the voice panel while no assistant is attached.
constexpr double voiceFallbackHeight = 62;

double voiceHeight(const VoiceAssistant* assistant)
{
    return assistant ? assistant->contentHeight() : voiceFallbackHeight;
}

QSizeF peekSize(const Peek& peek, double w, double h)
{
    return std::visit(
        [w, h](const auto& kind) -> QSizeF {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, Peek::BreakNudge>)
                return {std::max(w + 200, 460.0), h + 104};
            else if constexpr (std::is_same_v<K, Peek::ShelfAdded>)
                return {std::max(w + 200, 420.0), h + 92};
            else if constexpr (std::is_same_v<K, Peek::Copied>)
                return {std::max(w + 40, 200.0), h + 24};
            else if constexpr (std::is_same_v<K, Peek::Pulse>)
                return {std::max(w + 150, 320.0), h + 34};
            else if constexpr (
                std::is_same_v<K,
                    Peek::TimerDone> || std::is_same_v<K, Peek::StorageChecked> || std::is_same_v<K, Peek::MemoryHeavy>)
                return {std::max(w + 300, 540.0), h + 64};
            else if constexpr (std::is_same_v<K, Peek::MeetingSuggestion> || std::is_same_v<K, Peek::MeetingNotesReady>)
                return {std::max(w + 300, 560.0), h + 64};
            else if constexpr (std::is_same_v<K, Peek::Level>)
                return {std::max(w + 200, 380.0), h + 30};
            else if constexpr (std::is_same_v<K, Peek::DailyRecap>)
                return {600, h + 236};
            else if constexpr (std::is_same_v<K, Peek::NowPlaying>)
                return {std::max(w + 260, 460.0), h + 66};
            else
                return {std::max(w + 180, 400.0), h + 46}; // greeting, welcome back, message, break started
        },
        peek.kind);
}

} // namespace

QSizeF NotchState::shapeSize(bool live) const
{
    const QSizeF notch = notchSize();
    const double w = notch.width();
    const double h = notch.height();
    const NotchMode& current = mode();
    switch (current.kind) {
    case NotchMode::Case::closed: return closedShapeSize(live);
    case NotchMode::Case::open: return {780, h + 318};
    case NotchMode::Case::prompter: return {720, h + 230};
    case NotchMode::Case::voice: return {640, h + voiceHeight(voice())};
    case NotchMode::Case::peek: return current.shown ? peekSize(*current.shown, w, h) : notch;
    }
    return notch;
}

QSizeF NotchState::closedShapeSize(bool live) const
{
    const QSizeF notch = notchSize();
    if (!live)
        return notch;
    if (islandChin())
        return {std::max(notch.width() + 40, 210.0), notch.height() + 24};
    return {notch.width() + 2 * islandWing(), notch.height()};
}

double NotchState::bottomRadius(QSizeF size) const
{
    switch (mode().kind) {
    case NotchMode::Case::open:
    case NotchMode::Case::prompter: return 26;
    case NotchMode::Case::voice: return 28;
    case NotchMode::Case::closed:
    case NotchMode::Case::peek: break;
    }
    return notchSize().height() + 1 < size.height() ? 20 : 10;
}

} // namespace ostrel
