#pragma once

#include <QProxyStyle>

namespace viewkit {

// Framed text fields, pop-up pickers, date and time fields drawn like the views' own controls
// rather than as the desktop style's square boxes: a rounded box in the field's base colour, a
// hairline of its text colour, in its highlight colour while it has the keyboard focus. Sizes,
// text and arrows stay the desktop style's. Set on the hosted widget alone: the lists and
// calendars it opens keep their own look.
class FieldLook final : public QProxyStyle {
public:
    // The one instance, which lives as long as the application.
    static FieldLook& shared();

    using QProxyStyle::polish;
    // A date or time field's text area takes this look too, so that it leaves the box to it.
    void polish(QWidget* widget) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

private:
    using QProxyStyle::QProxyStyle;
    static void drawBox(const QStyleOption& option, QPainter& painter);
};

} // namespace viewkit
