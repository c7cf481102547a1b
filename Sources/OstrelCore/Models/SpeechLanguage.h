#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// The language the assistant listens for: English is recognised on this computer, Hinglish is
// sent to the remote speech service.
enum class SpeechLanguage { english, hinglish };

template <>
struct RawValues<SpeechLanguage> {
    static constexpr std::array cases {
        std::pair {SpeechLanguage::english, "english"},
        std::pair {SpeechLanguage::hinglish, "hinglish"},
    };
};

// The name shown in the settings picker.
QString label(SpeechLanguage language);

} // namespace ostrel
