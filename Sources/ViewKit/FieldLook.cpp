#include "ViewKit/FieldLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace viewkit {

namespace {

// As round as the segmented picker's track.
constexpr double cornerRadius = 7;

} // namespace

FieldLook& FieldLook::shared()
{
    static FieldLook* look = [] {
        // Over the application's own style, so that sizes, arrows and menus stay as elsewhere.
        auto* made = new FieldLook(QStyleFactory::create(QApplication::style()->name()));
        made->setParent(QApplication::instance());
        return made;
    }();
    return *look;
}

void FieldLook::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (auto* text = spin->findChild<QLineEdit*>(); text && text->style() != this)
            text->setStyle(this);
    }
}

void FieldLook::drawBox(const QStyleOption& option, QPainter& painter)
{
    const bool focused = option.state.testFlag(State_HasFocus);
    QColor border = option.palette.color(QPalette::Text);
    border.setAlphaF(border.alphaF() * (option.state.testFlag(State_MouseOver) ? 0.32f : 0.16f));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focused ? option.palette.color(QPalette::Highlight) : border, focused ? 1.5 : 1));
    painter.setBrush(option.palette.brush(QPalette::Base));
    painter.drawRoundedRect(QRectF(option.rect).adjusted(0.75, 0.75, -0.75, -0.75), cornerRadius, cornerRadius);
    painter.restore();
}

void FieldLook::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_PanelLineEdit && frame && frame->lineWidth > 0)
        return drawBox(*option, *painter);
    // The text area inside a date or time field: its square fill would cover the box's rounded
    // corners, which already hold the field colour.
    if (element == PE_PanelLineEdit && widget && qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FieldLook::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        control == CC_ComboBox && combo && combo->frame) {
        drawBox(*option, *painter);
        QStyleOption arrow = *option;
        arrow.rect = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
        drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
        return;
    }
    if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        control == CC_SpinBox && spin && spin->frame) {
        drawBox(*option, *painter);
        for (const auto& [part, arrow] :
            {std::pair {SC_SpinBoxUp, PE_IndicatorArrowUp}, std::pair {SC_SpinBoxDown, PE_IndicatorArrowDown}}) {
            QStyleOption button = *option;
            button.rect = subControlRect(CC_SpinBox, spin, part, widget);
            drawPrimitive(arrow, &button, painter, widget);
        }
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace viewkit
