#include "Platform/Testing/FakeAccessibility.h"

#include <QThread>

#include <algorithm>

namespace platform {

namespace {

const QString kApplication = QStringLiteral(":fake");

} // namespace

AccessibleElement FakeAccessibility::add(const QString& path, const Element& element)
{
    const std::lock_guard lock(m_lock);
    m_elements.insert(path, element);
    return {kApplication, path};
}

void FakeAccessibility::setAvailable(bool available)
{
    const std::lock_guard lock(m_lock);
    m_available = available;
}

void FakeAccessibility::setFocused(std::optional<AccessibleElement> element)
{
    const std::lock_guard lock(m_lock);
    m_focused = std::move(element);
}

void FakeAccessibility::setMenuBar(qint64 processId, const AccessibleElement& bar)
{
    const std::lock_guard lock(m_lock);
    m_menuBars.insert(processId, bar);
}

QList<AccessibleElement> FakeAccessibility::pressed() const
{
    const std::lock_guard lock(m_lock);
    return m_pressed;
}

int FakeAccessibility::reads() const
{
    const std::lock_guard lock(m_lock);
    return m_reads;
}

qint64 FakeAccessibility::longestRead() const
{
    const std::lock_guard lock(m_lock);
    return m_longestRead;
}

bool FakeAccessibility::isAvailable()
{
    const std::lock_guard lock(m_lock);
    return m_available;
}

FakeAccessibility::Element FakeAccessibility::find(const AccessibleElement& element) const
{
    const std::lock_guard lock(m_lock);
    if (!m_available || element.application != kApplication)
        return {};
    return m_elements.value(element.path);
}

std::optional<AccessibleElement> FakeAccessibility::focusedElement()
{
    const std::lock_guard lock(m_lock);
    return m_available ? m_focused : std::nullopt;
}

std::optional<QString> FakeAccessibility::readableText(const AccessibleElement& element) const
{
    const Element found = find(element);
    if (found.subrole == QLatin1String("AXSecureTextField"))
        return std::nullopt;
    return found.value;
}

std::optional<QString> FakeAccessibility::read(const AccessibleElement& element, qint64 from, qint64 to)
{
    QThread::msleep(m_readDelayMs);
    const auto text = readableText(element);
    const auto codePoints = text ? text->toUcs4() : QList<uint>();
    if (!text || from < 0 || to < from || to > codePoints.size())
        return std::nullopt;
    const std::lock_guard lock(m_lock);
    ++m_reads;
    m_longestRead = std::max(m_longestRead, to - from);
    const auto part = codePoints.mid(from, to - from);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size());
}

std::optional<QString> FakeAccessibility::value(const AccessibleElement& element)
{
    const auto text = readableText(element);
    return text ? read(element, 0, text->toUcs4().size()) : std::nullopt;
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
    if (range.length < 0)
        return std::nullopt;
    return read(element, range.location, range.location + range.length);
}

std::optional<QString> FakeAccessibility::lastCharacters(const AccessibleElement& element, qint64 count)
{
    const auto text = readableText(element);
    if (!text || count < 0)
        return std::nullopt;
    const qint64 length = text->toUcs4().size();
    return read(element, std::max<qint64>(0, length - count), length);
}

std::optional<AccessibleElement> FakeAccessibility::menuBar(qint64 processId)
{
    const std::lock_guard lock(m_lock);
    if (!m_available || !m_menuBars.contains(processId))
        return std::nullopt;
    return m_menuBars.value(processId);
}

bool FakeAccessibility::press(const AccessibleElement& element)
{
    const std::lock_guard lock(m_lock);
    if (!m_available || !m_elements.contains(element.path))
        return false;
    m_pressed.append(element);
    return true;
}

} // namespace platform
