#include "ViewKit/PopUpSize.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

namespace viewkit {

QSize popUpSize(const QFont& font, const QStringList& labels)
{
    // The box's content is its widest label (seven "x" when it has none) on one line of text;
    // the style adds its frame, margins and arrow around that, as for a real combo box.
    const QFontMetrics metrics(font);
    QSize content(labels.isEmpty() ? 7 * metrics.horizontalAdvance(QLatin1Char('x')) : 0, 0);
    for (const QString& label : labels) {
        content.setWidth(std::max(content.width(), metrics.boundingRect(label).width()));
    }
    content.setHeight(std::max(int(std::ceil(QFontMetricsF(font).height())), 14) + 2);
    QStyle* style = QApplication::style();
    QStyleOptionComboBox option;
    option.state = QStyle::State_Enabled;
    option.fontMetrics = metrics;
    const int icon = style->pixelMetric(QStyle::PM_SmallIconSize);
    option.iconSize = QSize(icon, icon);
    return style->sizeFromContents(QStyle::CT_ComboBox, &option, content, nullptr);
}

} // namespace viewkit
