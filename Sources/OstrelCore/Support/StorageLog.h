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

// Runs a read whose failure leaves the caller with `fallback`: the failure is logged.
template <typename T, typename Read>
T readLoggingFailure(const char* what, T fallback, Read&& read)
{
    try {
        return read();
    } catch (const std::exception& error) {
        qCWarning(storageLog, "%s failed: %s", what, error.what());
        return fallback;
    }
}

} // namespace ostrel
