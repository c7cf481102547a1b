#include "OstrelCore/Models/ClipboardKind.h"

#include "OstrelCore/Support/TextEnumeration.h"

namespace ostrel {

namespace {

constexpr TextEnumeration<ClipboardKind, 4> texts {{{
    {ClipboardKind::text, "text"},
    {ClipboardKind::link, "link"},
    {ClipboardKind::image, "image"},
    {ClipboardKind::file, "file"},
}}};

} // namespace

QString toString(ClipboardKind kind)
{
    return texts.text(kind);
}

std::optional<ClipboardKind> clipboardKindFromString(const QString& text)
{
    return texts.value(text);
}

} // namespace ostrel
