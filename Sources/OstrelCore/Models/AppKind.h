#pragma once

#include "OstrelCore/Models/ToneStyle.h"

#include "OstrelCore/Support/RawValue.h"

#include <optional>

namespace ostrel {

// The kind of the application in front, which picks the tone of dictated text.
enum class AppKind { messaging, email, documents, other };

template <>
struct RawValues<AppKind> {
    static constexpr std::array cases {
        std::pair {AppKind::messaging, "messaging"},
        std::pair {AppKind::email, "email"},
        std::pair {AppKind::documents, "documents"},
        std::pair {AppKind::other, "other"},
    };
};

QString label(AppKind kind);
QString examples(AppKind kind);
ToneStyle defaultTone(AppKind kind);

// The kind of an application from its identifier, else from the words of its front window's
// title (a browser showing a web mail, say). No identifier at all gives `other`.
AppKind appKindOf(const std::optional<QString>& bundleID, const std::optional<QString>& windowTitle);

} // namespace ostrel
