#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace ostrel {

// A language model that runs on this computer. None ships for Linux, so the brain is built
// without one in the application; it then behaves as a system that has no such model.
class OnDeviceModel {
public:
    enum class Availability { available, deviceNotEligible, notEnabled, modelNotReady, unavailable };
    using Response = std::function<void(const std::optional<QString>&)>;

    virtual ~OnDeviceModel() = default;

    virtual Availability availability() const = 0;
    // Answers `prompt` in a fresh session under `instructions`; none when the model fails. `done`
    // runs once, from the event loop.
    virtual void respond(const QString& instructions, const QString& prompt, Response done) = 0;
};

} // namespace ostrel
