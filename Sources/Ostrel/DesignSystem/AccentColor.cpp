#include "Ostrel/DesignSystem/AccentColor.h"

#include "OstrelCore/Models/RawValue.h"
#include "Platform/UserDefaults.h"

namespace ostrel {

namespace {

struct AccentEntry {
    AccentColor accent;
    const char* raw;
    std::uint32_t hex;
};

constexpr std::array<AccentEntry, 6> accents{{
    {AccentColor::ember, "ember", 0xEE7A45},
    {AccentColor::ocean, "ocean", 0x3E8EF7},
    {AccentColor::violet, "violet", 0x8B6CF0},
    {AccentColor::mint, "mint", 0x34C58B},
    {AccentColor::rose, "rose", 0xEC5F8A},
    {AccentColor::amber, "amber", 0xE9A92B},
}};

const AccentEntry& entry(AccentColor accent)
{
    return accents[std::size_t(accent)];
}

} // namespace

QString toString(AccentColor accent)
{
    return QString::fromLatin1(entry(accent).raw);
}

template <> std::optional<AccentColor> fromString<AccentColor>(const QString& raw)
{
    return caseWithRawValue(raw, allAccentColors);
}

viewkit::Color color(AccentColor accent)
{
    return viewkit::Color::rgb(entry(accent).hex);
}

AccentColor currentAccent(const platform::UserDefaults& defaults)
{
    return fromString<AccentColor>(defaults.string(QStringLiteral("accentColor")).value_or(QString()))
        .value_or(AccentColor::ember);
}

} // namespace ostrel
