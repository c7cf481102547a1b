#include "Ostrel/DesignSystem/Tint.h"

#include "OstrelCore/DesignSystem/TintRules.h"

namespace ostrel {

namespace {

QColor toQColor(const SRGBColor& c)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

SRGBColor toSRGB(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF()};
}

} // namespace

viewkit::Color Tint::make(std::uint32_t hex)
{
    const SRGBColor dark = SRGBColor::hex(hex);
    return viewkit::Color::dynamic(toQColor(TintRules::lightShade(dark)), toQColor(dark));
}

viewkit::Color Tint::pastel(const viewkit::Color& color)
{
    return toQColor(TintRules::pastel(toSRGB(color.resolve(viewkit::ColorScheme::dark))));
}

viewkit::Color Tint::forTab(NotchTab tab, SystemMode systemMode)
{
    switch (tab) {
    case NotchTab::rewind: return rewind;
    case NotchTab::today: return today;
    case NotchTab::music: return music;
    case NotchTab::apps: return apps;
    case NotchTab::system: return systemMode == SystemMode::memory ? memory : storage;
    case NotchTab::scripts: return scripts;
    case NotchTab::notifications: return notifications;
    case NotchTab::shelf: return shelf;
    case NotchTab::clipboard: return clipboard;
    }
    return rewind;
}

viewkit::Color Tint::adaptive(const QColor& color)
{
    return make(TintRules::adaptiveHex(toSRGB(color)));
}

} // namespace ostrel
