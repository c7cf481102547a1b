#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// What a clipboard entry is; stored as its text.
enum class ClipboardKind { text, link, image, file };

QString toString(ClipboardKind kind);
// Exactly "text", "link", "image" or "file"; none for any other text.
std::optional<ClipboardKind> clipboardKindFromString(const QString& text);

} // namespace ostrel
