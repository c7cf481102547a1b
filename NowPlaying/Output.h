#pragma once

#include <mutex>
#include <string_view>

namespace tunewire {

// Standard output, shared by the event loop and the command reader. Lines are written whole under
// one lock, so ending the process from another thread never cuts a line in half.
class Output {
public:
    // Writes the text and one line feed straight to the file descriptor (no stdio buffer left
    // behind at exit); a failed write is ignored.
    void writeLine(std::string_view text);
    // Ends the process at once, between two lines, whatever the other threads are doing. A line
    // stuck on a client that stopped reading holds it up only briefly.
    [[noreturn]] void exitProcess(int status);

private:
    std::timed_mutex m_mutex;
};

} // namespace tunewire
