#include "JsonObject.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tunewire {

namespace {

void appendQuoted(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[7];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out.push_back(c); // D-Bus strings are valid UTF-8, which JSON takes as it is
            }
        }
    }
    out.push_back('"');
}

} // namespace

void JsonObject::addKey(std::string_view key)
{
    m_text.push_back(m_text.empty() ? '{' : ',');
    appendQuoted(m_text, key);
    m_text.push_back(':');
}

JsonObject& JsonObject::addString(std::string_view key, std::string_view text)
{
    addKey(key);
    appendQuoted(m_text, text);
    return *this;
}

JsonObject& JsonObject::addNumber(std::string_view key, double number)
{
    // JSON holds no infinity or NaN: the field is left out and the rest still reported.
    if (!std::isfinite(number))
        return *this;
    addKey(key);
    // Shortest text that reads back as the same double, with a full stop under every locale.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    m_text.append(digits, result.ptr);
    return *this;
}

JsonObject& JsonObject::addBool(std::string_view key, bool flag)
{
    addKey(key);
    m_text += flag ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::addNull(std::string_view key)
{
    addKey(key);
    m_text += "null";
    return *this;
}

std::string JsonObject::text() const
{
    return m_text.empty() ? std::string("{}") : m_text + '}';
}

} // namespace tunewire
