#include "Ostrel/DesignSystem/AccentColor.h"

#include "Platform/UserDefaults.h"

namespace ostrel {

viewkit::Color color(AccentColor accent)
{
    // In the order of the cases.
    static constexpr std::uint32_t colours[] = {0xEE7A45, 0x3E8EF7, 0x8B6CF0, 0x34C58B, 0xEC5F8A, 0xE9A92B};
    static_assert(std::size(colours) == allCases<AccentColor>.size());
    return viewkit::Color::rgb(colours[std::size_t(accent)]);
}

AccentColor currentAccent(const platform::UserDefaults& defaults)
{
    return fromString<AccentColor>(defaults.string(QString::fromLatin1(accentColorKey)).value_or(QString()))
        .value_or(AccentColor::ember);
}

} // namespace ostrel
