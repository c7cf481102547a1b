#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tunewire {

class BusConnection;

// Where every MPRIS player answers.
inline constexpr const char* mprisPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* mprisPlayerInterface = "org.mpris.MediaPlayer2.Player";

// What one MPRIS player on the session bus says about itself, read in one go.
struct Player {
    std::string busName;
    std::string title;
    std::string artist; // the artists joined by ", "
    std::string album;
    std::optional<double> duration; // seconds
    std::optional<double> elapsed; // seconds, at `readAt`
    std::optional<double> rate;
    bool playing = false;
    std::string trackId; // an object path, needed to seek
    std::string artUrl;
    double readAt = 0; // seconds since 1970, when the reply arrived

    // The bus names of the players now on the bus, sorted; nothing when the bus can't be asked.
    static std::optional<std::vector<std::string>> list(BusConnection& bus);
    // The states of the players that answer, asked all at once, in the order of `busNames`.
    static std::vector<Player> readAll(BusConnection& bus, const std::vector<std::string>& busNames);
    // The player's desktop-entry id, which stands for the application: its `DesktopEntry`, else
    // the bus name's first part after the MPRIS prefix (".instance…" suffixes dropped).
    static std::string desktopEntry(BusConnection& bus, const std::string& busName);
};

} // namespace tunewire
