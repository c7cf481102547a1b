#pragma once

#include "OstrelCore/Models/RawValue.h"

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

// The language the assistant listens for: English is recognised on this computer, Hinglish is
// sent to the remote speech service.
enum class SpeechLanguage { english, hinglish };

// Every language in the order the settings picker lists them.
inline constexpr std::array allSpeechLanguages{SpeechLanguage::english, SpeechLanguage::hinglish};

QString toString(SpeechLanguage language);
template <>
std::optional<SpeechLanguage> fromString<SpeechLanguage>(const QString& raw);

// The name shown in the settings picker.
QString label(SpeechLanguage language);

} // namespace ostrel
