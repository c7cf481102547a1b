#include "Ostrel/DesignSystem/AppTheme.h"

#include "Platform/UserDefaults.h"
#include "ViewKit/StoredDefaults.h"

namespace ostrel {

using viewkit::Color;

ThemePalette palette(AppTheme theme, AccentColor accent)
{
    const Color white = Color::white();
    const Color black = Color::black();
    const Color accentColor = color(accent);
    switch (theme) {
    case AppTheme::graphite:
        return {Color::rgb(0x1F1F22), 0.72, black.opacity(0.16), Color::clear(), white.opacity(0.06),
            white.opacity(0.10), Color::rgb(0xF2F2F4), Color::rgb(0x9C9CA4), white.opacity(0.08), accentColor, true,
            true, 0.07};
    case AppTheme::midnight:
        return {Color::rgb(0x09090B), 0.84, black.opacity(0.25), Color::clear(), white.opacity(0.05),
            white.opacity(0.09), Color::rgb(0xF5F5F7), Color::rgb(0x9A9AA2), white.opacity(0.07), accentColor, true,
            true, 0.06};
    case AppTheme::slate:
        return {Color::rgb(0x1B2230), 0.74, black.opacity(0.18), Color::clear(), white.opacity(0.06),
            white.opacity(0.10), Color::rgb(0xF0F3F8), Color::rgb(0x96A0B2), white.opacity(0.08), accentColor, true,
            true, 0.07};
    case AppTheme::cream:
        return {Color::rgb(0xFAF9F6), 1.0, Color::rgb(0xEDEBE6), Color::rgb(0xFAF9F6), Color::rgb(0xF2F0EB),
            Color::rgb(0xE0DDD6), Color::rgb(0x1D1D1F), Color::rgb(0x7D7B77), Color::rgb(0xE3E0DA), accentColor, false,
            false, 0.035};
    case AppTheme::gray:
        return {Color::rgb(0xFFFFFF), 1.0, Color::rgb(0xEAEAEC), Color::rgb(0xFFFFFF), Color::rgb(0xF4F4F6),
            Color::rgb(0xDCDCE0), Color::rgb(0x1D1D1F), Color::rgb(0x86868B), Color::rgb(0xE5E5EA), accentColor, false,
            false, 0.03};
    }
    return {};
}

ThemePalette storedPalette(const platform::UserDefaults& defaults)
{
    const AppTheme theme = fromString<AppTheme>(defaults.string(QString::fromLatin1(appThemeKey)).value_or(QString()))
                               .value_or(AppTheme::graphite);
    return palette(theme, currentAccent(defaults));
}

ThemePalette storedPalette()
{
    const auto stored
        = [](const char* key) { return viewkit::storedValue<QString>(QString::fromLatin1(key), QString()); };
    return palette(fromString<AppTheme>(stored(appThemeKey)).value_or(AppTheme::graphite),
        fromString<AccentColor>(stored(accentColorKey)).value_or(AccentColor::ember));
}

} // namespace ostrel
