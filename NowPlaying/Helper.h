#pragma once

#include "PlayerChoice.h"
#include "Reporter.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace tunewire {

class BusConnection;
class CommandQueue;
class Output;
struct Command;

// The helper's event loop, on the thread that called the export. It alone uses the bus: it
// reports the now-playing state after player signals and 250 ms after each command, and carries
// the commands out. MPRIS signals every change but the position advancing: while the reported
// player plays, its state is reported again every 5 s; with nothing playing the helper sleeps
// until a player signals.
class Helper {
public:
    Helper(BusConnection& bus, CommandQueue& commands, Output& output);

    // Runs until the process ends: from the command reader at the end of input, or here with
    // status 1 when the bus goes away.
    [[noreturn]] void run();

private:
    using Clock = std::chrono::steady_clock;

    void scheduleRefresh(Clock::time_point now);
    void refresh();
    void perform(const Command& command);
    void handleIncoming();
    void runDueTimers(Clock::time_point now);
    int pollTimeoutMs(Clock::time_point now) const;
    [[noreturn]] void lostBus();

    BusConnection& m_bus;
    CommandQueue& m_commands;
    Output& m_output;
    PlayerChoice m_choice;
    Reporter m_reporter;
    // The player of the last report: the target of commands.
    std::string m_playerName;
    std::string m_trackId;

    std::optional<Clock::time_point> m_refreshAt; // a debounced refresh is pending
    std::optional<Clock::time_point> m_nextPeriodic; // while the reported player plays
    std::deque<Clock::time_point> m_followUps; // refreshes after commands, in time order
};

} // namespace tunewire
