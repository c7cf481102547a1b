#pragma once

#include <string>
#include <string_view>

namespace tunewire {

// One JSON object written on one line without white space, keys in the order they are added.
class JsonObject {
public:
    JsonObject& addString(std::string_view key, std::string_view text);
    JsonObject& addNumber(std::string_view key, double number);
    JsonObject& addBool(std::string_view key, bool flag);
    JsonObject& addNull(std::string_view key);

    // The object's text. A number JSON can't hold (infinite, not a number) was left out with its key.
    std::string text() const;

private:
    void addKey(std::string_view key);

    std::string m_text;
};

} // namespace tunewire
