#pragma once

#include <string>
#include <string_view>

namespace tunewire {

// Standard Base64 (RFC 4648, section 4) with padding and no line breaks.
std::string base64(std::string_view bytes);

} // namespace tunewire
