#pragma once

#include <QSize>
#include <QStringList>

QT_FORWARD_DECLARE_CLASS(QFont)

namespace viewkit {

// The size a combo box listing `labels` in `font` asks for in the application's style, worked out
// from the style alone: building a first combo box costs a frame or more.
QSize popUpSize(const QFont& font, const QStringList& labels);

} // namespace viewkit
