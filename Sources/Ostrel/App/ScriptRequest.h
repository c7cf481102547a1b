#pragma once

#include "OstrelCore/Scripts/Script.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace ostrel {

// A request for the scripts page to open a saved script or a text as a new one. Every request has
// an id of its own, so asking twice for the same thing is still a change the page sees.
struct ScriptRequest {
    QUuid id = QUuid::createUuid();
    std::optional<Script> script {};
    std::optional<QString> text {};

    bool operator==(const ScriptRequest&) const = default;
};

} // namespace ostrel
