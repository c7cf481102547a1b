#pragma once

#include <QString>
#include <QStringView>

namespace ostrel {

// Identifiers and the stores' own file names: a random UUID as 36 upper-case characters with hyphens.
struct UUIDText {
    static QString make();
    // Exactly that form, as make() writes it.
    static bool matches(QStringView text);
};

} // namespace ostrel
