#pragma once

#include "Ostrel/App/Dialogs.h"

namespace ostrel {

// The dialogs as the desktop's own modal windows: a save dialog and a warning alert, both brought
// to the front, since a tray application has no window there.
class WidgetDialogs final : public Dialogs {
public:
    std::optional<QString> askWhereToSave(
        const QString& folder, const QString& suggestedName, const QString& filter) override;
    void warn(const QString& message, const QString& details) override;
};

} // namespace ostrel
