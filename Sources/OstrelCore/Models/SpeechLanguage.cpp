#include "OstrelCore/Models/SpeechLanguage.h"

namespace ostrel {

namespace {

struct LanguageFacts {
    const char* raw;
    const char* label;
};

const LanguageFacts& facts(SpeechLanguage language)
{
    static const LanguageFacts table[] = {
        {"english", "English (on this computer)"},
        {"hinglish", "Hinglish (Sarvam AI, online)"},
    };
    static_assert(std::size(table) == allSpeechLanguages.size());
    return table[static_cast<std::size_t>(language)];
}

} // namespace

QString toString(SpeechLanguage language)
{
    return QString::fromLatin1(facts(language).raw);
}

template <>
std::optional<SpeechLanguage> fromString<SpeechLanguage>(const QString& raw)
{
    return caseWithRawValue(raw, allSpeechLanguages);
}

QString label(SpeechLanguage language)
{
    return QString::fromUtf8(facts(language).label);
}

} // namespace ostrel
