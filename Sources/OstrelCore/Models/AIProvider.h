#pragma once

#include "OstrelCore/Models/RawValue.h"

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

// The AI service the user has chosen for answers and rewrites.
enum class AIProvider { none, anthropic, openAI, gemini, sarvam, openRouter, custom };

// Every provider in the order the settings picker lists them.
inline constexpr std::array allAIProviders{
    AIProvider::none,   AIProvider::anthropic,  AIProvider::openAI, AIProvider::gemini,
    AIProvider::sarvam, AIProvider::openRouter, AIProvider::custom,
};

QString toString(AIProvider provider);
template <>
std::optional<AIProvider> fromString<AIProvider>(const QString& raw);

// The name shown in the settings picker.
QString label(AIProvider provider);
// The model used when the user's model setting is blank.
QString defaultModel(AIProvider provider);
// Whether answers need an API key (a local server may run without one).
bool needsKey(AIProvider provider);
// Where the user creates a key, as host and path without a scheme.
std::optional<QString> keyPage(AIProvider provider);

} // namespace ostrel
