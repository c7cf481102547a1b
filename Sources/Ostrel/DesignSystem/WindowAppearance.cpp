#include "Ostrel/DesignSystem/WindowAppearance.h"

#include "Ostrel/DesignSystem/Palette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace ostrel {

using namespace viewkit;

namespace {

// The application's standard palette with every role taken from the dark values of Palette.
QPalette darkPalette()
{
    const auto dark = [](const Color& c) { return c.resolve(ColorScheme::dark); };
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, dark(Palette::background));
    p.setColor(QPalette::Base, dark(Palette::surface));
    p.setColor(QPalette::AlternateBase, dark(Palette::background));
    p.setColor(QPalette::Button, dark(Palette::surface));
    for (const QPalette::ColorRole text :
        {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(text, dark(Palette::ink));
    p.setColor(QPalette::PlaceholderText, dark(Palette::muted));
    p.setColor(QPalette::Mid, dark(Palette::border));
    p.setColor(QPalette::ToolTipBase, dark(Palette::surface));
    p.setColor(QPalette::Disabled, QPalette::Text, dark(Palette::muted));
    p.setColor(QPalette::Disabled, QPalette::WindowText, dark(Palette::muted));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, dark(Palette::muted));
    return p;
}

} // namespace

View WindowAppearance::body() const
{
    return EmptyView().preference<WindowAppearanceKey>(dark);
}

void WindowAppearance::apply(QWidget& window, bool dark)
{
    Q_ASSERT(window.thread() == QApplication::instance()->thread());
    window.setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
}

} // namespace ostrel
