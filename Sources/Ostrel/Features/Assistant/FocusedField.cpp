#include "Ostrel/Features/Assistant/FocusedField.h"

#include "Platform/Accessibility.h"
#include "Platform/Workspace.h"

#include <QStringList>

namespace ostrel {

namespace {

const QStringList textRoles = {
    QStringLiteral("AXTextField"),
    QStringLiteral("AXTextArea"),
    QStringLiteral("AXComboBox"),
    QStringLiteral("AXSearchField"),
};

} // namespace

FocusedField::FocusedField(platform::Accessibility& accessibility, platform::Workspace& workspace)
    : m_accessibility(accessibility)
    , m_workspace(workspace)
{
}

bool FocusedField::isEditable() const
{
    const std::optional<platform::AccessibleElement> focused = m_accessibility.focusedElement();
    return focused && (textRoles.contains(m_accessibility.role(*focused)) || m_accessibility.isEditable(*focused));
}

AppKind FocusedField::frontAppKind() const
{
    const std::optional<platform::RunningApplication> front = m_workspace.frontmostApplication();
    if (!front)
        return AppKind::other;
    const std::optional<platform::AccessibleElement> focused = m_accessibility.focusedElement();
    return appKindOf(front->bundleIdentifier, focused ? m_accessibility.windowTitle(*focused) : std::nullopt);
}

std::optional<QString> FocusedField::selectedText() const
{
    const std::optional<platform::AccessibleElement> focused = m_accessibility.focusedElement();
    const std::optional<QString> selected = focused ? m_accessibility.selectedText(*focused) : std::nullopt;
    return selected && !selected->isEmpty() ? selected : std::nullopt;
}

std::optional<QChar> FocusedField::characterAtCaret(bool before) const
{
    const std::optional<platform::AccessibleElement> focused = m_accessibility.focusedElement();
    const std::optional<platform::TextRange> range
        = focused ? m_accessibility.selectedTextRange(*focused) : std::nullopt;
    if (!range || (before && range->location == 0))
        return std::nullopt;
    const qint64 position = before ? range->location - 1 : range->location + range->length;
    const std::optional<QString> character = m_accessibility.stringForRange(*focused, {position, 1});
    return character && !character->isEmpty() ? std::optional(character->back()) : std::nullopt;
}

} // namespace ostrel
