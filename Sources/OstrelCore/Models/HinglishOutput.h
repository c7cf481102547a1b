#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// The form in which the remote speech service writes Hinglish: Roman letters, Hindi script or an
// English translation.
enum class HinglishOutput { roman, mixed, english };

template <>
struct RawValues<HinglishOutput> {
    static constexpr std::array cases {
        std::pair {HinglishOutput::roman, "roman"},
        std::pair {HinglishOutput::mixed, "mixed"},
        std::pair {HinglishOutput::english, "english"},
    };
};

// The name shown in the settings picker.
QString label(HinglishOutput output);
// The mode the speech service is asked for.
QString mode(HinglishOutput output);
// A sample sentence in this form, with its quotation marks, for the settings page.
QString example(HinglishOutput output);

} // namespace ostrel
