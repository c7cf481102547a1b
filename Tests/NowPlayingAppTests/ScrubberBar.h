#pragma once

#include "ViewKit/Element.h"

#include <QRectF>

#include <gtest/gtest.h>

// Where the scrubber's bar lies: between its two clocks (44 and 50 wide, 10 apart), in the row
// that carries the position's accessibility label.
inline QRectF scrubberBar(const viewkit::Element& root)
{
    const viewkit::Element* scrubber = root.find(
        [](const viewkit::Element& e) { return e.info->accessibilityLabel.startsWith(QStringLiteral("Position ")); });
    EXPECT_NE(scrubber, nullptr) << "no scrubber shown";
    if (!scrubber)
        return {};
    const QRectF frame = scrubber->frame();
    return QRectF(frame.left() + 54, frame.top(), frame.width() - 114, frame.height());
}
