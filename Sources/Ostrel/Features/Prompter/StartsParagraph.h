#pragma once

namespace ostrel {

// The layout value that marks a word opening a paragraph of the script; a child that sets
// nothing opens none.
struct StartsParagraph {
    using Value = bool;
    static bool defaultValue() { return false; }
};

} // namespace ostrel
