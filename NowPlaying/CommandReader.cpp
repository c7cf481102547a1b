#include "CommandReader.h"

#include "CommandQueue.h"
#include "Output.h"

#include <cstdio>
#include <string>
#include <thread>

namespace tunewire {

void startCommandReader(CommandQueue& queue, Output& output)
{
    std::thread([&queue, &output] {
        // At most 255 bytes, the line feed included. A longer line is dropped whole: read in
        // pieces, its tail could be a command the client never sent.
        constexpr size_t longestLine = 255;
        std::string line;
        for (;;) {
            line.clear();
            bool overLong = false;
            int c = 0;
            while ((c = std::getc(stdin)) != EOF) {
                if (line.size() < longestLine)
                    line.push_back(static_cast<char>(c));
                else
                    overLong = true;
                if (c == '\n')
                    break;
            }
            if (line.empty())
                break; // end of input or a read error
            if (!overLong)
                queue.push({Command::parse(line), std::chrono::steady_clock::now()});
            if (c == EOF)
                break;
        }
        output.exitProcess(0);
    }).detach();
}

} // namespace tunewire
