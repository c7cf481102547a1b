// The library's one export. The system Perl interpreter loads the library and calls it; from then
// on the process is the now-playing helper: JSON message lines on standard output, command lines
// on standard input.
#include "BusConnection.h"
#include "CommandQueue.h"
#include "CommandReader.h"
#include "Helper.h"
#include "Output.h"
#include "Reporter.h"

extern "C" __attribute__((visibility("default"))) void nowplaying_run(void);

extern "C" void nowplaying_run(void)
{
    using namespace tunewire;
    // Never returns: these live as long as the process, and the reader thread uses them.
    static Output output;
    try {
        const auto bus = BusConnection::connectSession();
        if (!bus) {
            output.writeLine(Reporter::unavailable());
            output.exitProcess(1);
        }
        static CommandQueue commands;
        if (commands.fd() < 0) {
            // Without its wake-up descriptor no command would ever reach a player.
            output.writeLine(Reporter::unavailable());
            output.exitProcess(1);
        }
        startCommandReader(commands, output);
        Helper(*bus, commands, output).run();
    } catch (...) {
        // Nothing may unwind into the interpreter; the client restarts a helper that ends.
        output.exitProcess(1);
    }
}
