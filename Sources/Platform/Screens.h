#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace platform {

struct Screen {
    QString name;
    QRect geometry;
    QRect availableGeometry;
    bool primary = false;

    bool operator==(const Screen&) const = default;
};

// The displays, in the system's order.
class Screens {
public:
    virtual ~Screens() = default;

    virtual QList<Screen> screens() const = 0;
    virtual std::optional<Screen> primary() const = 0;
    // The display with a camera housing in its top edge, if any.
    virtual std::optional<Screen> notchScreen() const = 0;
};

} // namespace platform
