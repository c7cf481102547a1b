#include "ViewKit/AccessibilityAdjustment.h"

#include "ViewKit/ModifierNode.h"

#include <algorithm>

namespace viewkit {

void AccessibilityAdjustment::moveTo(double target) const
{
    if (adjust) {
        adjust(std::min(std::max(target, minimum), maximum));
    }
}

bool AccessibilityAdjustment::pressKey(int key) const
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Right: increment(); return true;
    case Qt::Key_Down:
    case Qt::Key_Left: decrement(); return true;
    default: return false;
    }
}

View View::accessibilityAdjustableAction(AccessibilityAdjustment adjustment) const
{
    return withInteraction(
        QStringLiteral("accessibilityAdjustableAction"), [adjustment = std::move(adjustment)](Interaction& i) {
            i.adjustable = adjustment;
            i.focusable = true; // the arrow keys step it once Tab reaches it
        });
}

} // namespace viewkit
