#include "Player.h"

#include "BusConnection.h"

#include <algorithm>
#include <ctime>
#include <string_view>

namespace tunewire {

namespace {

constexpr std::string_view mprisPrefix = "org.mpris.MediaPlayer2.";
constexpr const char* rootInterface = "org.mpris.MediaPlayer2";
constexpr double microseconds = 1e6;

double wallClockNow()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The iterator inside a variant, or the iterator itself when it holds no variant.
DBusMessageIter unwrap(DBusMessageIter* iter)
{
    DBusMessageIter inner = *iter;
    if (dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_VARIANT)
        dbus_message_iter_recurse(iter, &inner);
    return inner;
}

std::optional<std::string> stringValue(DBusMessageIter* iter)
{
    DBusMessageIter value = unwrap(iter);
    const int type = dbus_message_iter_get_arg_type(&value);
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH)
        return std::nullopt;
    const char* text = nullptr;
    dbus_message_iter_get_basic(&value, &text);
    return std::string(text ? text : "");
}

std::optional<double> numberValue(DBusMessageIter* iter)
{
    DBusMessageIter value = unwrap(iter);
    DBusBasicValue basic {};
    switch (dbus_message_iter_get_arg_type(&value)) {
    case DBUS_TYPE_DOUBLE: dbus_message_iter_get_basic(&value, &basic); return basic.dbl;
    case DBUS_TYPE_INT64: dbus_message_iter_get_basic(&value, &basic); return static_cast<double>(basic.i64);
    case DBUS_TYPE_UINT64: dbus_message_iter_get_basic(&value, &basic); return static_cast<double>(basic.u64);
    case DBUS_TYPE_INT32: dbus_message_iter_get_basic(&value, &basic); return basic.i32;
    case DBUS_TYPE_UINT32: dbus_message_iter_get_basic(&value, &basic); return basic.u32;
    case DBUS_TYPE_INT16: dbus_message_iter_get_basic(&value, &basic); return basic.i16;
    case DBUS_TYPE_UINT16: dbus_message_iter_get_basic(&value, &basic); return basic.u16;
    case DBUS_TYPE_BYTE: dbus_message_iter_get_basic(&value, &basic); return basic.byt;
    default: return std::nullopt;
    }
}

// MPRIS gives times in microseconds.
std::optional<double> seconds(DBusMessageIter* iter)
{
    const auto value = numberValue(iter);
    return value ? std::optional(*value / microseconds) : std::nullopt;
}

// A list of strings joined by ", "; a single string is taken as it is (some players send one).
std::string joinedStrings(DBusMessageIter* iter)
{
    DBusMessageIter value = unwrap(iter);
    if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_ARRAY)
        return stringValue(&value).value_or("");
    std::string joined;
    DBusMessageIter item;
    for (dbus_message_iter_recurse(&value, &item); dbus_message_iter_get_arg_type(&item) != DBUS_TYPE_INVALID;
         dbus_message_iter_next(&item)) {
        if (const auto text = stringValue(&item); text && !text->empty())
            joined += (joined.empty() ? "" : ", ") + *text;
    }
    return joined;
}

// Calls `visit(key, value)` for every entry of an a{sv} dictionary.
template <typename Visit>
void forEachEntry(DBusMessageIter* dictionary, Visit visit)
{
    DBusMessageIter value = unwrap(dictionary);
    if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_ARRAY)
        return;
    DBusMessageIter entry;
    for (dbus_message_iter_recurse(&value, &entry); dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entry)) {
        DBusMessageIter field;
        dbus_message_iter_recurse(&entry, &field);
        if (dbus_message_iter_get_arg_type(&field) != DBUS_TYPE_STRING)
            continue;
        const char* key = nullptr;
        dbus_message_iter_get_basic(&field, &key);
        if (!dbus_message_iter_next(&field))
            continue;
        visit(std::string_view(key), &field);
    }
}

void readMetadata(Player& player, DBusMessageIter* metadata)
{
    forEachEntry(metadata, [&](std::string_view key, DBusMessageIter* value) {
        if (key == "xesam:title")
            player.title = stringValue(value).value_or("");
        else if (key == "xesam:artist")
            player.artist = joinedStrings(value);
        else if (key == "xesam:album")
            player.album = stringValue(value).value_or("");
        else if (key == "mpris:length")
            player.duration = seconds(value);
        else if (key == "mpris:trackid")
            player.trackId = stringValue(value).value_or("");
        else if (key == "mpris:artUrl")
            player.artUrl = stringValue(value).value_or("");
    });
    // Some players send the track id as a plain string; only a valid object path can be used.
    if (!player.trackId.empty() && !dbus_validate_path(player.trackId.c_str(), nullptr))
        player.trackId.clear();
}

Message propertiesCall(const std::string& busName, const char* method, const char* interface)
{
    Message request = BusConnection::methodCall(busName.c_str(), mprisPath, DBUS_INTERFACE_PROPERTIES, method);
    if (request)
        dbus_message_append_args(request.get(), DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
    return request;
}

} // namespace

std::optional<std::vector<std::string>> Player::list(BusConnection& bus)
{
    const Message reply
        = bus.call(BusConnection::methodCall(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "ListNames"));
    if (!reply)
        return std::nullopt;
    std::vector<std::string> names;
    DBusMessageIter iter;
    if (dbus_message_iter_init(reply.get(), &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_ARRAY) {
        DBusMessageIter item;
        for (dbus_message_iter_recurse(&iter, &item); dbus_message_iter_get_arg_type(&item) == DBUS_TYPE_STRING;
             dbus_message_iter_next(&item)) {
            const char* name = nullptr;
            dbus_message_iter_get_basic(&item, &name);
            if (std::string_view(name).starts_with(mprisPrefix))
                names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Player> Player::readAll(BusConnection& bus, const std::vector<std::string>& busNames)
{
    std::vector<Message> requests;
    for (const std::string& name : busNames)
        requests.push_back(propertiesCall(name, "GetAll", mprisPlayerInterface));
    std::vector<std::optional<Player>> answers(busNames.size());
    bus.callAll(requests, [&](std::size_t i, Message reply) {
        Player& player = answers[i].emplace();
        player.busName = busNames[i];
        player.readAt = wallClockNow();
        DBusMessageIter iter;
        if (!dbus_message_iter_init(reply.get(), &iter))
            return;
        forEachEntry(&iter, [&](std::string_view key, DBusMessageIter* value) {
            if (key == "PlaybackStatus")
                player.playing = stringValue(value) == "Playing";
            else if (key == "Rate")
                player.rate = numberValue(value);
            else if (key == "Position")
                player.elapsed = seconds(value);
            else if (key == "Metadata")
                readMetadata(player, value);
        });
    });
    std::vector<Player> players;
    for (std::optional<Player>& answer : answers) {
        if (answer)
            players.push_back(std::move(*answer));
    }
    return players;
}

std::string Player::desktopEntry(BusConnection& bus, const std::string& busName)
{
    Message request = propertiesCall(busName, "Get", rootInterface);
    const char* property = "DesktopEntry";
    if (request)
        dbus_message_append_args(request.get(), DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    if (const Message reply = bus.call(request)) {
        DBusMessageIter iter;
        if (dbus_message_iter_init(reply.get(), &iter)) {
            if (const auto entry = stringValue(&iter); entry && !entry->empty())
                return *entry;
        }
    }
    std::string_view suffix = std::string_view(busName).substr(mprisPrefix.size());
    return std::string(suffix.substr(0, suffix.find('.')));
}

} // namespace tunewire
