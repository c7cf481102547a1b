#pragma once

#include <QString>
#include <optional>

namespace viewkit {

// The symbol names views use, mapped to ligatures of the Material Icons font.
class SymbolTable {
public:
    static constexpr const char* fontFamily = "Material Icons";

    // The ligature for a symbol name; none for a name the table does not know.
    static std::optional<QString> ligature(const QString& name);
    // Every known name, for checking the table against the font.
    static std::vector<QString> names();
    // Logs an unknown name the first time it is drawn.
    static void reportUnknown(const QString& name);
};

} // namespace viewkit
