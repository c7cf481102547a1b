#include "Ostrel/DesignSystem/WindowAppearance.h"

#include "Ostrel/DesignSystem/Palette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace ostrel {

using namespace viewkit;

namespace {

// The application's standard palette with every role taken from Palette in the given appearance.
QPalette palette(ColorScheme scheme)
{
    const auto resolved = [scheme](const Color& c) { return c.resolve(scheme); };
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, resolved(Palette::background));
    p.setColor(QPalette::Base, resolved(Palette::surface));
    p.setColor(QPalette::AlternateBase, resolved(Palette::background));
    p.setColor(QPalette::Button, resolved(Palette::surface));
    for (const QPalette::ColorRole text :
        {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(text, resolved(Palette::ink));
    p.setColor(QPalette::PlaceholderText, resolved(Palette::muted));
    p.setColor(QPalette::Mid, resolved(Palette::border));
    p.setColor(QPalette::ToolTipBase, resolved(Palette::surface));
    p.setColor(QPalette::Disabled, QPalette::Text, resolved(Palette::muted));
    p.setColor(QPalette::Disabled, QPalette::WindowText, resolved(Palette::muted));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, resolved(Palette::muted));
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
    window.setPalette(palette(dark ? ColorScheme::dark : ColorScheme::light));
}

} // namespace ostrel
