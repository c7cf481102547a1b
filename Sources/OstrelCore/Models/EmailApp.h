#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// Where drafted emails open.
enum class EmailApp { mail, gmail, outlook };

template <>
struct RawValues<EmailApp> {
    static constexpr std::array cases {
        std::pair {EmailApp::mail, "mail"},
        std::pair {EmailApp::gmail, "gmail"},
        std::pair {EmailApp::outlook, "outlook"},
    };
};

// The text the settings picker shows.
QString label(EmailApp app);

} // namespace ostrel
