#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// What a shelf item is; stored as its text.
enum class ShelfKind { screenshot, recording, file, voice };

QString toString(ShelfKind kind);
// Exactly "screenshot", "recording", "file" or "voice"; none for any other text.
std::optional<ShelfKind> shelfKindFromString(const QString& text);

} // namespace ostrel
