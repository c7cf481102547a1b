#pragma once

#include "Support/ChildProcess.h"

#include <memory>
#include <string>

// Another application on the accessibility bus: a Qt window titled "Quarterly notes" of a line "hello brave world" with
// "brave" selected, a password field holding "hunter2", a two-line text area, a "Send" button, an editable combo box, a
// read-only line, and a menu bar (File > Open, Window > Minimize, Window > Developer > Browser Task Manager). `focus`
// names the focused widget: "field", "caret" (the line with the caret at its start), "password", "area", "button",
// "combo" or "readonly". It prints "chose <item>" whenever a menu item is chosen. Returns once the widget has the
// focus; ending the process closes the window. The executable must link TextFieldPeer.cpp, whose DISABLED_ test is the
// peer's entry point.
std::unique_ptr<testsupport::ChildProcess> startTextFieldPeer(const std::string& focus);
