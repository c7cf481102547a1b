#pragma once

#include "OstrelCore/Models/AppKind.h"

#include <QChar>
#include <QString>

#include <optional>

namespace platform {
class Accessibility;
class Workspace;
} // namespace platform

namespace ostrel {

// Looks at the focused text field of whatever application is in front, afresh on every call,
// through the desktop's accessibility bus. Without that bus every query gives the neutral answer,
// and a password field's text is never read. Main thread only.
class FocusedField {
public:
    FocusedField(platform::Accessibility& accessibility, platform::Workspace& workspace);

    // Whether the focused element takes typed text.
    bool isEditable() const;
    // The kind of the application in front, which picks the tone of dictation.
    AppKind frontAppKind() const;
    // The selected text; none when nothing (or only an empty text) is selected.
    std::optional<QString> selectedText() const;
    // The character just before the caret (or selection), or just after it.
    std::optional<QChar> characterAtCaret(bool before) const;

private:
    platform::Accessibility& m_accessibility;
    platform::Workspace& m_workspace;
};

} // namespace ostrel
