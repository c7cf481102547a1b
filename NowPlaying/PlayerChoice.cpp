#include "PlayerChoice.h"

#include <algorithm>

namespace tunewire {

const Player* PlayerChoice::choose(const std::vector<Player>& players)
{
    const auto named = [&](const std::string& busName) {
        const auto found
            = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.busName == busName; });
        return found == players.end() ? nullptr : &*found;
    };
    const Player* last = named(m_lastPlaying);
    if (last && last->playing)
        return last;
    if (const auto playing = std::find_if(players.begin(), players.end(), [](const Player& p) { return p.playing; });
        playing != players.end()) {
        m_lastPlaying = playing->busName;
        return &*playing;
    }
    if (last)
        return last;
    const auto titled = std::find_if(players.begin(), players.end(), [](const Player& p) { return !p.title.empty(); });
    return titled == players.end() ? nullptr : &*titled;
}

} // namespace tunewire
