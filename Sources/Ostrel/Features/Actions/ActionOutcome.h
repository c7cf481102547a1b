#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// What a carried-out voice command reports on the assistant's done card.
struct ActionOutcome {
    QString title;
    std::optional<QString> detail;
    QString symbol; // the symbol image beside the title
    bool ok = true; // false shows the card as a failure

    bool operator==(const ActionOutcome&) const = default;
};

} // namespace ostrel
