#pragma once

#include <QLoggingCategory>

#include <exception>

namespace ostrel {

Q_DECLARE_LOGGING_CATEGORY(storageLog)

// Runs a follow-up step whose failure must not undo the work before it: the failure is logged.
template <typename Step>
void runLoggingFailure(const char* what, Step&& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        qCWarning(storageLog, "%s failed: %s", what, error.what());
    }
}

} // namespace ostrel
