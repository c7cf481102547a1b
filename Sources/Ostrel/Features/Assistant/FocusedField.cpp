#include "Ostrel/Features/Assistant/FocusedField.h"

#include <QStringList>

namespace ostrel {

namespace {

const QStringList textRoles = {
    QStringLiteral("AXTextField"),
    QStringLiteral("AXTextArea"),
    QStringLiteral("AXComboBox"),
    QStringLiteral("AXSearchField"),
};

std::optional<QChar> characterAt(
    platform::Accessibility& accessibility, const platform::AccessibleElement& element, qint64 position)
{
    if (position < 0)
        return std::nullopt;
    const std::optional<QString> character = accessibility.stringForRange(element, {position, 1});
    return character && !character->isEmpty() ? std::optional(character->back()) : std::nullopt;
}

} // namespace

FocusedField::Capture FocusedField::capture(platform::Accessibility& accessibility)
{
    Capture capture;
    capture.element = accessibility.focusedElement();
    if (!capture.element)
        return capture;
    const platform::AccessibleElement& element = *capture.element;
    capture.editable = textRoles.contains(accessibility.role(element)) || accessibility.isEditable(element);
    if (capture.editable) {
        const std::optional<QString> selected = accessibility.selectedText(element);
        capture.selection = selected && !selected->isEmpty() ? selected : std::nullopt;
    }
    return capture;
}

FocusedField::Caret FocusedField::caret(platform::Accessibility& accessibility)
{
    Caret caret;
    caret.element = accessibility.focusedElement();
    const std::optional<platform::TextRange> range
        = caret.element ? accessibility.selectedTextRange(*caret.element) : std::nullopt;
    if (!range)
        return caret;
    caret.before = characterAt(accessibility, *caret.element, range->location - 1);
    caret.after = characterAt(accessibility, *caret.element, range->location + range->length);
    return caret;
}

} // namespace ostrel
