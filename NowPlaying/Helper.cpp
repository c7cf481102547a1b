#include "Helper.h"

#include "BusConnection.h"
#include "CommandQueue.h"
#include "Output.h"
#include "Player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <poll.h>

namespace tunewire {

namespace {

using namespace std::chrono_literals;

// A burst of signals within this time gives one refresh.
constexpr auto debounce = 80ms;
constexpr auto periodic = 5s;
constexpr auto afterCommand = 250ms;

constexpr const char* matchRules[] = {
    "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0namespace='org.mpris.MediaPlayer2'",
    "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
    "path='/org/mpris/MediaPlayer2',arg0='org.mpris.MediaPlayer2.Player'",
    "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked',path='/org/mpris/MediaPlayer2'",
};

} // namespace

Helper::Helper(BusConnection& bus, CommandQueue& commands, Output& output)
    : m_bus(bus)
    , m_commands(commands)
    , m_output(output)
{
    for (const char* rule : matchRules)
        m_bus.addMatch(rule);
    scheduleRefresh(Clock::now());
}

void Helper::run()
{
    for (;;) {
        // Blocking calls queue the signals that arrive meanwhile; they must be seen before polling.
        handleIncoming();
        pollfd fds[] = {{m_bus.fd(), POLLIN, 0}, {m_commands.fd(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, pollTimeoutMs(Clock::now()));
        if (ready > 0 && fds[0].revents != 0 && !m_bus.readAvailable())
            lostBus();
        if (ready > 0 && fds[1].revents != 0) {
            for (const CommandQueue::Entry& entry : m_commands.takeAll()) {
                perform(entry.command);
                // Every line, known or not, gets a report soon after, so the client sees its effect.
                m_followUps.push_back(entry.readAt + afterCommand);
            }
        }
        runDueTimers(Clock::now());
    }
}

void Helper::handleIncoming()
{
    while (const Message message = m_bus.nextIncoming()) {
        if (dbus_message_is_signal(message.get(), DBUS_INTERFACE_LOCAL, "Disconnected"))
            lostBus();
        if (dbus_message_get_type(message.get()) == DBUS_MESSAGE_TYPE_SIGNAL)
            scheduleRefresh(Clock::now());
    }
}

void Helper::runDueTimers(Clock::time_point now)
{
    while (!m_followUps.empty() && m_followUps.front() <= now) {
        m_followUps.pop_front();
        scheduleRefresh(now);
    }
    if (m_nextPeriodic && *m_nextPeriodic <= now) {
        m_nextPeriodic.reset();
        scheduleRefresh(now);
    }
    if (m_refreshAt && *m_refreshAt <= now) {
        m_refreshAt.reset();
        refresh();
    }
}

int Helper::pollTimeoutMs(Clock::time_point now) const
{
    std::optional<Clock::time_point> next = m_nextPeriodic;
    for (const std::optional<Clock::time_point>& due :
        {m_refreshAt, m_followUps.empty() ? std::nullopt : std::optional(m_followUps.front())}) {
        if (due)
            next = next ? std::min(*next, *due) : *due;
    }
    if (!next)
        return -1; // nothing is due: only the bus or a command wakes the helper
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
    return static_cast<int>(std::clamp<std::int64_t>(wait, 0, std::chrono::milliseconds(periodic).count()));
}

void Helper::scheduleRefresh(Clock::time_point now)
{
    if (!m_refreshAt)
        m_refreshAt = now + debounce;
}

void Helper::refresh()
{
    const auto names = Player::list(m_bus);
    if (!names) {
        // The bus did not answer: asked again in a while.
        m_nextPeriodic = Clock::now() + periodic;
        return;
    }
    const std::vector<Player> players = Player::readAll(m_bus, *names);
    const Player* chosen = m_choice.choose(players);
    if (chosen && chosen->playing)
        m_nextPeriodic = Clock::now() + periodic;
    else
        m_nextPeriodic.reset();
    m_playerName = chosen ? chosen->busName : std::string();
    m_trackId = chosen ? chosen->trackId : std::string();
    const std::string bundle
        = chosen && !chosen->title.empty() ? Player::desktopEntry(m_bus, chosen->busName) : std::string();
    m_output.writeLine(m_reporter.report(chosen, bundle));
}

void Helper::perform(const Command& command)
{
    if (m_playerName.empty())
        return;
    const char* method = nullptr;
    switch (command.kind) {
    case Command::Kind::none: return;
    case Command::Kind::toggle: method = "PlayPause"; break;
    case Command::Kind::next: method = "Next"; break;
    case Command::Kind::previous: method = "Previous"; break;
    case Command::Kind::seek: method = "SetPosition"; break;
    }
    Message request = BusConnection::methodCall(m_playerName.c_str(), mprisPath, mprisPlayerInterface, method);
    if (!request)
        return;
    if (command.kind == Command::Kind::seek) {
        // MPRIS seeks within a track named by its id, to whole microseconds; a player ignores a
        // negative position, so the start of the track stands in for one.
        if (m_trackId.empty())
            return;
        constexpr double latest = 1e12; // seconds; keeps the conversion inside 64 bits
        const auto microseconds
            = static_cast<dbus_int64_t>(std::llround(std::clamp(command.seconds, 0.0, latest) * 1e6));
        const char* track = m_trackId.c_str();
        dbus_message_append_args(
            request.get(), DBUS_TYPE_OBJECT_PATH, &track, DBUS_TYPE_INT64, &microseconds, DBUS_TYPE_INVALID);
    }
    m_bus.send(request);
}

void Helper::lostBus()
{
    m_output.writeLine(Reporter::unavailable());
    m_output.exitProcess(1);
}

} // namespace tunewire
