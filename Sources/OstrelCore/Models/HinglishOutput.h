#pragma once

#include "OstrelCore/Models/RawValue.h"

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

// The form in which the remote speech service writes Hinglish: Roman letters, Hindi script or an
// English translation.
enum class HinglishOutput { roman, mixed, english };

// Every output in the order the settings picker lists them.
inline constexpr std::array allHinglishOutputs{
    HinglishOutput::roman, HinglishOutput::mixed, HinglishOutput::english};

QString toString(HinglishOutput output);
template <>
std::optional<HinglishOutput> fromString<HinglishOutput>(const QString& raw);

// The name shown in the settings picker.
QString label(HinglishOutput output);
// The mode the speech service is asked for.
QString mode(HinglishOutput output);
// A sample sentence in this form, with its quotation marks, for the settings page.
QString example(HinglishOutput output);

} // namespace ostrel
