#pragma once

#include "OstrelCore/Models/RawValue.h"

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

// The user's email client, stored in the settings; spoken email commands may also name one.
enum class EmailApp { mail, gmail, outlook };

// Every client in the order the settings picker lists them.
inline constexpr std::array allEmailApps{EmailApp::mail, EmailApp::gmail, EmailApp::outlook};

QString toString(EmailApp app);
template <>
std::optional<EmailApp> fromString<EmailApp>(const QString& raw);

// The name shown in the settings picker.
QString label(EmailApp app);

} // namespace ostrel
