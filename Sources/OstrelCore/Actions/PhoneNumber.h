#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace ostrel {

// Address-book phone numbers in the international digits-only form that chat links take.
struct PhoneNumber {
    // Region identifier → dialling code.
    static const QHash<QString, QString>& countryCodes();
    // None when the number has fewer than seven digits. Decimal digits of any script count as
    // their ASCII digits; other number characters (fractions, numerals) are dropped.
    static std::optional<QString> whatsappDigits(const QString& number, const std::optional<QString>& region);
};

} // namespace ostrel
