#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// The modal questions and warnings put to the user. The model and start-up ask through this
// service, which the application provides, so neither runs a dialog itself and tests answer in
// place of a person.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Asks where to save, starting in `folder` with `suggestedName` and offering `filter` (as
    // "Workbook (*.xlsx)"); none when the user cancels.
    virtual std::optional<QString> askWhereToSave(
        const QString& folder, const QString& suggestedName, const QString& filter)
        = 0;
    // A warning the user acknowledges: `message`, with `details` beneath it. Returns once it is
    // dismissed.
    virtual void warn(const QString& message, const QString& details) = 0;
};

} // namespace ostrel
