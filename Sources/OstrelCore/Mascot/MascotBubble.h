#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ostrel {

// What the mascot's speech bubble says: a title, an optional second line and the buttons under it.
struct MascotBubble {
    struct Chip {
        QString title;
        bool primary = false;
        // What a tap reports; distinct within one bubble.
        QString id;
        bool operator==(const Chip&) const = default;
    };

    QString title;
    std::optional<QString> detail;
    QList<Chip> chips;

    bool operator==(const MascotBubble&) const = default;
};

} // namespace ostrel
