#include "Ostrel/Features/Notch/PrompterInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace ostrel {

namespace {

constexpr double pointsPerNotch = 12;
// A notch of an ordinary mouse wheel, in Qt's eighths of a degree.
constexpr double notchAngle = 120;

} // namespace

PrompterInput::PrompterInput(QWidget& content, std::function<bool(int)> key, std::function<void(double)> scroll)
    : m_content(content)
    , m_key(std::move(key))
    , m_scroll(std::move(scroll))
{
    qApp->installEventFilter(this);
}

PrompterInput::~PrompterInput()
{
    qApp->removeEventFilter(this);
}

double PrompterInput::scrollDistance(const QWheelEvent& event)
{
    // Both deltas are positive when the content should move down, back toward the start.
    if (!event.pixelDelta().isNull())
        return -double(event.pixelDelta().y());
    return -double(event.angleDelta().y()) / notchAngle * pointsPerNotch;
}

bool PrompterInput::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::Wheel)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_content.window())
        return false;
    if (type == QEvent::Wheel) {
        m_scroll(scrollDistance(*static_cast<QWheelEvent*>(event)));
        return true;
    }
    // Escape ends the run and with it this object: the handler must not be its own member then.
    const std::function<bool(int)> key = m_key;
    return key(static_cast<QKeyEvent*>(event)->key());
}

} // namespace ostrel
