#pragma once

#include "OstrelCore/Models/ToneStyle.h"

#include <QString>
#include <array>
#include <optional>

namespace ostrel {

// The kind of the application in front, which picks the tone of dictated text.
enum class AppKind { messaging, email, documents, other };

inline constexpr std::array<AppKind, 4> allAppKinds { AppKind::messaging, AppKind::email, AppKind::documents, AppKind::other };

// The raw value stored in the settings ("messaging", "email", "documents", "other").
QString toString(AppKind kind);
// None for any text that is no kind's raw value.
template <> std::optional<AppKind> fromString<AppKind>(const QString& raw);

QString label(AppKind kind);
QString examples(AppKind kind);
ToneStyle defaultTone(AppKind kind);

// The kind of an application from its identifier, else from the words of its front window's
// title (a browser showing a web mail, say). No identifier at all gives `other`.
AppKind appKindOf(const std::optional<QString>& bundleID, const std::optional<QString>& windowTitle);

} // namespace ostrel
