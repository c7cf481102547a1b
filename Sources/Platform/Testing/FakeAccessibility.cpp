#include "Platform/Testing/FakeAccessibility.h"

namespace platform {

namespace {

const QString kApplication = QStringLiteral(":fake");

} // namespace

AccessibleElement FakeAccessibility::add(const QString& path, const Element& element)
{
    m_elements.insert(path, element);
    return {kApplication, path};
}

FakeAccessibility::Element FakeAccessibility::find(const AccessibleElement& element) const
{
    if (!m_available || element.application != kApplication)
        return {};
    return m_elements.value(element.path);
}

std::optional<AccessibleElement> FakeAccessibility::focusedElement()
{
    return m_available ? m_focused : std::nullopt;
}

std::optional<QString> FakeAccessibility::readableText(const AccessibleElement& element) const
{
    const Element found = find(element);
    if (found.subrole == QLatin1String("AXSecureTextField"))
        return std::nullopt;
    return found.value;
}

std::optional<QString> FakeAccessibility::value(const AccessibleElement& element)
{
    return readableText(element);
}

std::optional<TextRange> FakeAccessibility::selectedTextRange(const AccessibleElement& element)
{
    if (!readableText(element))
        return std::nullopt;
    return find(element).selection;
}

std::optional<QString> FakeAccessibility::selectedText(const AccessibleElement& element)
{
    const auto range = selectedTextRange(element);
    if (!range || range->length == 0)
        return std::nullopt;
    return stringForRange(element, *range);
}

std::optional<QString> FakeAccessibility::stringForRange(const AccessibleElement& element, TextRange range)
{
    const auto text = readableText(element);
    const auto codePoints = text ? text->toUcs4() : QList<uint>();
    if (!text || range.location < 0 || range.length < 0 || range.location + range.length > codePoints.size())
        return std::nullopt;
    const auto part = codePoints.mid(range.location, range.length);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size());
}

std::optional<AccessibleElement> FakeAccessibility::menuBar(qint64 processId)
{
    if (!m_available || !m_menuBars.contains(processId))
        return std::nullopt;
    return m_menuBars.value(processId);
}

bool FakeAccessibility::press(const AccessibleElement& element)
{
    if (!m_available || !m_elements.contains(element.path))
        return false;
    m_pressed.append(element);
    return true;
}

} // namespace platform
