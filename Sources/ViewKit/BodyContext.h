#pragma once

#include "ViewKit/Environment.h"

#include <functional>
#include <memory>
#include <source_location>
#include <typeindex>

namespace viewkit {

// What the body being evaluated may ask of the build around it: its environment and its state
// cells. Views include this rather than the build session itself.

// The state cell declared at `site` by the body being evaluated; outside a body a declaration
// keeps nothing, which is a fault of the caller (fatal in debug builds).
std::shared_ptr<void> stateCell(
    std::type_index type, const std::source_location& site, const std::function<std::shared_ptr<void>()>& make);

// The environment of the body being evaluated (the defaults outside a body).
const Environment& currentEnvironment();
template <EnvironmentKey K>
typename K::Value environmentValue()
{
    return currentEnvironment().value<K>();
}

} // namespace viewkit
