#include "Platform/WindowBlur.h"

#include "Platform/WindowBackdrop.h"

#include <QWidget>
#include <QWindow>

namespace platform {

WindowBlur::WindowBlur(WindowBackdrop& backdrop, QWidget& window, std::function<QRegion()> area)
    : m_backdrop(backdrop)
    , m_window(window)
    , m_area(std::move(area))
{
    connect(&m_backdrop, &WindowBackdrop::capabilityChanged, this, &WindowBlur::update);
}

void WindowBlur::setWanted(bool wanted)
{
    m_wanted = wanted;
    update();
}

void WindowBlur::update()
{
    // Nothing wanted and nothing to withdraw: a window that never blurs measures nothing for it.
    if (!m_wanted && !m_blurred)
        return;
    std::optional<QRegion> wanted;
    if (m_wanted && m_backdrop.capability() == WindowBackdrop::Capability::blurred) {
        const QRegion area = m_area ? m_area() : QRegion();
        if (!m_area || !area.isEmpty())
            wanted = area;
    }
    if (wanted == m_blurred)
        return;
    m_blurred = wanted;
    m_window.winId(); // the hint belongs to the native window
    m_backdrop.setBlurBehind(*m_window.windowHandle(), wanted.has_value(), wanted.value_or(QRegion()));
}

} // namespace platform
