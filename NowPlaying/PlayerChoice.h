#pragma once

#include "Player.h"

#include <string>
#include <vector>

namespace tunewire {

// Picks the one player to report and to command when several are on the bus.
class PlayerChoice {
public:
    // The player that is playing, else the one that played last, else the first that has a title.
    // While the chosen player keeps playing it stays chosen, even when another starts too, so two
    // players playing at once don't make the report flip between them.
    const Player* choose(const std::vector<Player>& players);

private:
    std::string m_lastPlaying; // bus name
};

} // namespace tunewire
