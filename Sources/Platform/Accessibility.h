#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {

// One element of another application's user interface, as the accessibility service knows it.
struct AccessibleElement {
    QString application; // the application's connection on the accessibility bus
    QString path; // the element's object path there

    bool operator==(const AccessibleElement&) const = default;
};

// A span of an element's text, in characters (Unicode code points): where it starts, how long it is.
struct TextRange {
    qint64 location = 0;
    qint64 length = 0;

    bool operator==(const TextRange&) const = default;
};

// Reads other applications' user interface elements: the focused text field, its text and
// selection, its window, and applications' menu bars. Roles use the vocabulary the application's
// rules are written in ("AXTextField", "AXTextArea", "AXComboBox", "AXMenuBar", "AXMenuBarItem",
// "AXMenu", "AXMenuItem", "AXButton", "AXList", "AXWindow", …; "AXUnknown" for any other role).
// A password field reports the subrole "AXSecureTextField", and its text is never read: every text
// query answers nothing for it. Every call is a synchronous request to another process, which may
// hang: the application makes them only through AccessibilityQueue, on its thread. An error, a
// missing element or a value of the wrong kind gives the empty answer.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // False while the desktop runs no accessibility bus; every query then answers nothing.
    virtual bool isAvailable() = 0;
    // The element that has the keyboard focus, if any.
    virtual std::optional<AccessibleElement> focusedElement() = 0;

    virtual QString role(const AccessibleElement& element) = 0; // empty when it cannot be read
    virtual QString subrole(const AccessibleElement& element) = 0;
    virtual QString title(const AccessibleElement& element) = 0;
    // Whether the element takes typed text (its text and selection can be changed).
    virtual bool isEditable(const AccessibleElement& element) = 0;

    virtual std::optional<QString> value(const AccessibleElement& element) = 0;
    // The selected text; none when nothing is selected.
    virtual std::optional<QString> selectedText(const AccessibleElement& element) = 0;
    // The selection, or the caret as a range of length 0.
    virtual std::optional<TextRange> selectedTextRange(const AccessibleElement& element) = 0;
    virtual std::optional<QString> stringForRange(const AccessibleElement& element, TextRange range) = 0;
    // The last `count` characters of the element's text, all of it when shorter; only those are read.
    virtual std::optional<QString> lastCharacters(const AccessibleElement& element, qint64 count) = 0;

    // The menu bar of the running application with that process id.
    virtual std::optional<AccessibleElement> menuBar(qint64 processId) = 0;
    virtual QList<AccessibleElement> children(const AccessibleElement& element) = 0;
    // Performs the element's default action (for a menu item: choose it).
    virtual bool press(const AccessibleElement& element) = 0;
};

} // namespace platform
