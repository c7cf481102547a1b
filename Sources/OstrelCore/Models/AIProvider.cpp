#include "OstrelCore/Models/AIProvider.h"

namespace ostrel {

namespace {

struct ProviderFacts {
    const char* label;
    const char* defaultModel;
    const char* keyPage; // nullptr where no key is needed
};

const ProviderFacts& facts(AIProvider provider)
{
    static const ProviderFacts table[] = {
        {"None (basics only)", "", nullptr},
        {"Claude (Anthropic)", "claude-haiku-5-5", "console.anthropic.com/settings/keys"},
        {"ChatGPT (OpenAI)", "gpt-4.1-mini", "platform.openai.com/api-keys"},
        {"Gemini (Google)", "gemini-2.5-flash", "aistudio.google.com/app/apikey"},
        {"Sarvam AI", "sarvam-105b-conversations", "dashboard.sarvam.ai"},
        {"OpenRouter", "openai/gpt-4.1-mini", "openrouter.ai/keys"},
        {"Other (OpenAI-compatible)", "llama3.2", nullptr},
    };
    static_assert(std::size(table) == allCases<AIProvider>.size());
    return table[static_cast<std::size_t>(provider)];
}

} // namespace

QString label(AIProvider provider)
{
    return QString::fromUtf8(facts(provider).label);
}

QString defaultModel(AIProvider provider)
{
    return QString::fromLatin1(facts(provider).defaultModel);
}

bool needsKey(AIProvider provider)
{
    return provider != AIProvider::none && provider != AIProvider::custom;
}

std::optional<QString> keyPage(AIProvider provider)
{
    if (const char* page = facts(provider).keyPage)
        return QString::fromLatin1(page);
    return std::nullopt;
}

} // namespace ostrel
