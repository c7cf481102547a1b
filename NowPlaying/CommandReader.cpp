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
        // At most 255 bytes at a time, the line feed included: a longer line arrives in pieces,
        // and each piece is read as a line.
        constexpr size_t longestPiece = 255;
        std::string piece;
        for (;;) {
            piece.clear();
            int c = 0;
            while (piece.size() < longestPiece && (c = std::getc(stdin)) != EOF) {
                piece.push_back(static_cast<char>(c));
                if (c == '\n')
                    break;
            }
            if (piece.empty())
                break; // end of input or a read error
            queue.push({Command::parse(piece), std::chrono::steady_clock::now()});
        }
        output.exitProcess(0);
    }).detach();
}

} // namespace tunewire
