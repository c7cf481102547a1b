#pragma once

namespace tunewire {

class CommandQueue;
class Output;

// Reads command lines from standard input on a thread of its own and queues them. The end of
// input (the client closed the pipe or went away) ends the process with status 0.
void startCommandReader(CommandQueue& queue, Output& output);

} // namespace tunewire
