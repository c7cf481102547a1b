#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Platform/PanelWindow.h"

namespace ostrel {

namespace {

struct Reaction {
    MascotExpression face;
    std::optional<QString> emote;
    double seconds;
    // A later face, shown only if the first is still on.
    std::optional<std::pair<double, MascotExpression>> followUp;
};

std::optional<Reaction> reactionTo(const Peek& peek)
{
    using E = MascotExpression;
    return std::visit(
        [](const auto& kind) -> std::optional<Reaction> {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, Peek::Greeting>)
                return Reaction {E::waving, QStringLiteral("👋"), 4, std::nullopt};
            else if constexpr (std::is_same_v<K, Peek::WelcomeBack>)
                return Reaction {E::yawning, std::nullopt, 4.5, std::pair {1.6, E::blush}};
            else if constexpr (std::is_same_v<K, Peek::BreakNudge>)
                return Reaction {E::coffee, std::nullopt, 8, std::nullopt};
            else if constexpr (std::is_same_v<K, Peek::ShelfAdded>)
                return Reaction {E::surprised, QStringLiteral("📸"), 3, std::pair {1.2, E::happy}};
            else if constexpr (std::is_same_v<K, Peek::Message>) {
                if (kind.symbol == QLatin1String("exclamationmark.triangle"))
                    return Reaction {E::sad, std::nullopt, 5, std::nullopt};
                if (kind.symbol == QLatin1String("record.circle"))
                    return Reaction {E::listening, std::nullopt, 4, std::nullopt};
                return std::nullopt;
            } else if constexpr (std::is_same_v<K, Peek::TimerDone>)
                return Reaction {E::shocked, QStringLiteral("⏰"), 5, std::nullopt};
            else if constexpr (std::is_same_v<K, Peek::StorageChecked>)
                return kind.low ? std::optional(Reaction {E::worried, std::nullopt, 6, std::nullopt}) : std::nullopt;
            else if constexpr (std::is_same_v<K, Peek::MemoryHeavy>)
                return Reaction {E::worried, std::nullopt, 6, std::nullopt};
            else if constexpr (std::is_same_v<K, Peek::MeetingSuggestion>)
                return Reaction {E::idea, QStringLiteral("🎙️"), 5, std::nullopt};
            else if constexpr (std::is_same_v<K, Peek::MeetingNotesReady>)
                return Reaction {E::glasses, QStringLiteral("📝"), 5, std::nullopt};
            else if constexpr (std::is_same_v<K, Peek::BreakStarted>)
                return Reaction {E::content, QStringLiteral("🌿"), 4, std::nullopt};
            else if constexpr (std::is_same_v<K, Peek::DailyRecap>)
                return Reaction {E::starEyes, std::nullopt, 8, std::nullopt};
            else if constexpr (std::is_same_v<K, Peek::NowPlaying>)
                return Reaction {E::music, QStringLiteral("🎵"), 3.5, std::nullopt};
            else
                return std::nullopt; // copies, pulses and level changes pass without a word
        },
        peek.kind);
}

} // namespace

void MascotController::react(const Peek& peek)
{
    if (!m_model.settings().mascotEnabled)
        return;
    const std::optional<Reaction> reaction = reactionTo(peek);
    if (!reaction)
        return;
    this->peek(reaction->face, reaction->emote, std::nullopt, {}, reaction->seconds);
    if (const auto followUp = reaction->followUp) {
        const MascotExpression expected = reaction->face;
        after(followUp->first, [expected, next = followUp->second](MascotController& self) {
            if (self.m_state.expression.untracked() == expected)
                self.m_state.expression = next;
        });
    }
}

void MascotController::notchModeChanged(const NotchMode& old, const NotchMode& now)
{
    if (!m_model.settings().mascotEnabled || held)
        return;
    const bool wasOpen = old.is(NotchMode::Case::open);
    if (now.is(NotchMode::Case::open) && !wasOpen) {
        newAppearance();
        m_state.size = MascotSize::small;
        m_state.waving = false;
        m_state.expression = MascotExpression::happy;
        m_state.emote = std::nullopt;
        m_state.bubble = std::nullopt;
        m_bubblePanel->orderOut();
        if (!canShow())
            return;
        m_state.shown = true;
        showPanel();
        startFrameTimer();
        scheduleEnd(2.5, [](MascotController& self) {
            if (!self.m_notch.state().mode.untracked().is(NotchMode::Case::open))
                return;
            self.m_state.size = MascotSize::tiny;
            self.m_state.expression = self.restingFace();
        });
    } else if (wasOpen && now.is(NotchMode::Case::closed)) {
        wave(MascotExpression::waving, MascotSize::small, QStringLiteral("👋"), std::nullopt, 1.8);
    }
}

void MascotController::tidiedUp()
{
    if (!m_model.settings().mascotEnabled)
        return;
    if (canShow() && !m_notch.state().mode.untracked().is(NotchMode::Case::open)) {
        peek(MascotExpression::cool, QStringLiteral("✨"), std::nullopt, {}, 3.5);
    } else if (m_state.shown.untracked() && resting()) {
        m_fidget = Fidget {MascotExpression::cool, now().addMSecs(3500)};
        m_state.expression = MascotExpression::cool;
    }
}

} // namespace ostrel
