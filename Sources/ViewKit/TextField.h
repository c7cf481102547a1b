#pragma once

#include "ViewKit/View.h"

namespace viewkit {

// A one-line text field (a hosted QLineEdit) showing and editing `text`; `onSubmit` runs
// on Return.
View TextField(const QString& placeholder, Binding<QString> text, std::function<void()> onSubmit = {});
// The same with the typed characters hidden.
View SecureField(const QString& placeholder, Binding<QString> text, std::function<void()> onSubmit = {});
// A multi-line editor (a hosted QPlainTextEdit) with the environment's line spacing; its
// placeholder shows while it is empty and lets clicks through to the editor.
View TextEditor(Binding<QString> text, const QString& placeholder = {});

} // namespace viewkit
