#include "OstrelCore/Models/ShelfKind.h"

#include "OstrelCore/Support/TextEnumeration.h"

namespace ostrel {

namespace {

constexpr TextEnumeration<ShelfKind, 4> texts {{{
    {ShelfKind::screenshot, "screenshot"},
    {ShelfKind::recording, "recording"},
    {ShelfKind::file, "file"},
    {ShelfKind::voice, "voice"},
}}};

} // namespace

QString toString(ShelfKind kind)
{
    return texts.text(kind);
}

std::optional<ShelfKind> shelfKindFromString(const QString& text)
{
    return texts.value(text);
}

} // namespace ostrel
