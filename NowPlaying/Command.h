#pragma once

#include <string_view>

namespace tunewire {

// One command line as the client sends it: "toggle", "next", "previous" or "seek " and seconds.
struct Command {
    enum class Kind { none, toggle, next, previous, seek };

    Kind kind = Kind::none;
    double seconds = 0; // the target of a seek

    // Reads one line. Bytes that are not UTF-8 read as the empty text; white space around the
    // command is ignored; anything unknown, a seek target among it, is `none`.
    static Command parse(std::string_view bytes);
};

} // namespace tunewire
