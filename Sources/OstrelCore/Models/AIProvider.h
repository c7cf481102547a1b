#pragma once

#include "OstrelCore/Support/RawValue.h"

#include <optional>

namespace ostrel {

// The AI service the user has chosen for answers and rewrites.
enum class AIProvider { none, anthropic, openAI, gemini, sarvam, openRouter, custom };

template <>
struct RawValues<AIProvider> {
    static constexpr std::array cases {
        std::pair {AIProvider::none, "none"},
        std::pair {AIProvider::anthropic, "anthropic"},
        std::pair {AIProvider::openAI, "openai"},
        std::pair {AIProvider::gemini, "gemini"},
        std::pair {AIProvider::sarvam, "sarvam"},
        std::pair {AIProvider::openRouter, "openrouter"},
        std::pair {AIProvider::custom, "custom"},
    };
};

// The name shown in the settings picker.
QString label(AIProvider provider);
// The model used when the user's model setting is blank.
QString defaultModel(AIProvider provider);
// Whether answers need an API key (a local server may run without one).
bool needsKey(AIProvider provider);
// Where the user creates a key, as host and path without a scheme.
std::optional<QString> keyPage(AIProvider provider);

} // namespace ostrel
