#include "OstrelCore/Models/SpeechLanguage.h"

namespace ostrel {

QString label(SpeechLanguage language)
{
    return caseText(language, {"English (on this computer)", "Hinglish (Sarvam AI, online)"});
}

} // namespace ostrel
