#include "Ostrel/App/Peek.h"

#include <array>

namespace ostrel {

namespace {

struct Presentation {
    std::optional<NotchTab> destination;
    double duration;
};

// One row per kind, in the order of Peek::Kind's alternatives.
constexpr std::array<Presentation, std::variant_size_v<Peek::Kind>> presentations {{
    {NotchTab::rewind, 4}, // greeting
    {NotchTab::rewind, 4}, // welcome back
    {NotchTab::today, 25}, // break nudge
    {NotchTab::shelf, 6}, // shelf added
    {NotchTab::clipboard, 1.4}, // copied
    {std::nullopt, 4}, // message
    {NotchTab::today, 2.6}, // pulse
    {NotchTab::today, 30}, // timer done
    {NotchTab::system, 8}, // storage checked
    {NotchTab::system, 8}, // memory heavy
    {std::nullopt, 14}, // meeting suggestion
    {std::nullopt, 12}, // meeting notes ready
    {std::nullopt, 1.5}, // level
    {NotchTab::today, 4}, // break started
    {NotchTab::rewind, 25}, // daily recap
    {NotchTab::music, 3.5}, // now playing
}};

} // namespace

std::optional<NotchTab> Peek::destination() const
{
    return presentations[kind.index()].destination;
}

double Peek::duration() const
{
    return presentations[kind.index()].duration;
}

} // namespace ostrel
