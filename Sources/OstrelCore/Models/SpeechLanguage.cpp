#include "OstrelCore/Models/SpeechLanguage.h"

namespace ostrel {

namespace {

const char* labelText(SpeechLanguage language)
{
    static const char* const table[] = {
        "English (on this computer)",
        "Hinglish (Sarvam AI, online)",
    };
    static_assert(std::size(table) == allCases<SpeechLanguage>.size());
    return table[static_cast<std::size_t>(language)];
}

} // namespace

QString label(SpeechLanguage language)
{
    return QString::fromUtf8(labelText(language));
}

} // namespace ostrel
