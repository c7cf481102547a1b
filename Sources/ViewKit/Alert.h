#pragma once

#include "ViewKit/Button.h"

namespace viewkit {

struct AlertButton {
    QString title;
    std::function<void()> action;
    ButtonRole role = ButtonRole::normal;
};

// While `isPresented` holds, `content` shows a modal alert over its window; choosing a
// button runs its action and sets `isPresented` back to false (so does closing it).
View alert(View content, const QString& title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
    const QString& message = {});
// The same, worded as a question about an action the user is about to take.
View confirmationDialog(View content, const QString& title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
    const QString& message = {});

} // namespace viewkit
