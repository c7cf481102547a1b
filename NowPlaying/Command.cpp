#include "Command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace tunewire {

namespace {

// The next code point of strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<char32_t> decode(std::string_view bytes, size_t& at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > bytes.size())
        return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    at += length;
    return value;
}

// Unicode white space, line breaks included.
bool isSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The text without white space at either end; empty when the bytes are not UTF-8.
std::string_view trimmed(std::string_view bytes)
{
    size_t begin = bytes.size();
    size_t end = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t start = at;
        const auto c = decode(bytes, at);
        if (!c)
            return {};
        if (!isSpace(*c)) {
            begin = std::min(begin, start);
            end = at;
        }
    }
    return begin < end ? bytes.substr(begin, end - begin) : std::string_view();
}

bool isAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The decimal number at the start of `text` after white space: optional sign, digits, fraction
// and exponent, always with a full stop. None when no finite number stands there, or when it runs
// straight into a letter ("0x10"): seeking to 0 in its place would restart the track.
std::optional<double> leadingNumber(std::string_view text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t next = at;
        const auto c = decode(text, next);
        if (!c || !isSpace(*c))
            break;
        at = next;
    }
    text.remove_prefix(at);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars also reads "inf" and "nan", which are no decimal numbers.
    const bool digitFirst = !text.empty()
        && ((text[0] >= '0' && text[0] <= '9')
            || (text[0] == '.' && text.size() > 1 && text[1] >= '0' && text[1] <= '9'));
    double value = 0;
    if (!digitFirst)
        return std::nullopt;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)
        || (result.ptr != text.data() + text.size() && isAsciiAlphanumeric(*result.ptr)))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

Command Command::parse(std::string_view bytes)
{
    constexpr std::string_view seekPrefix = "seek ";
    const std::string_view text = trimmed(bytes);
    if (text == "toggle")
        return {Kind::toggle};
    if (text == "next")
        return {Kind::next};
    if (text == "previous")
        return {Kind::previous};
    if (text.substr(0, seekPrefix.size()) == seekPrefix) {
        if (const std::optional<double> seconds = leadingNumber(text.substr(seekPrefix.size())))
            return {Kind::seek, *seconds};
    }
    return {};
}

} // namespace tunewire
