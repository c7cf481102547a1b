#include "Ostrel/Features/Shelf/DropZones.h"

#include "Ostrel/DesignSystem/Components/PastelCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

struct Target {
    DropZone zone;
    const char* symbol;
    QString title;
    QString subtitle;
    Color tint;
};

View half(const Target& target, bool active)
{
    const View content = VStack(10,
        {
            Image::system(QString::fromLatin1(target.symbol))
                .font(Font::system(34, Font::Weight::medium))
                .foregroundColor(target.tint)
                .symbolEffect(SymbolEffect::bounce, QVariant(active)),
            Text(target.title)
                .font(Font::system(18, Font::Weight::bold, Font::Design::rounded))
                .foregroundColor(Palette::notchInk),
            Text(target.subtitle).font(Typography::caption()).foregroundColor(Palette::notchSecondary),
        });
    StrokeStyle dashed = StrokeStyle::width(2);
    dashed.dash = {7, 5};
    return content.frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity})
        .modifier(PastelCard {target.tint, 18, active})
        .overlay(RoundedRectangle(18, Continuous)
                     .strokeBorder(target.tint.opacity(active ? 0.9 : 0), dashed)
                     .allowsHitTesting(false))
        .scaleEffect(active ? 1.0 : 0.97)
        .opacity(active ? 1.0 : 0.75)
        .accessibilityLabel(target.title + QStringLiteral(", ") + target.subtitle)
        .accessibilitySelected(active);
}

} // namespace

View DropZones::body() const
{
    // Linux has no AirDrop: the zone stays, as the drop handling still tells the user so.
    const Target targets[] = {
        {DropZone::shelf, "tray.and.arrow.down.fill", QStringLiteral("Keep on Shelf"),
            QStringLiteral("Drag it out again anytime"), Tint::shelf},
        {DropZone::airDrop, "dot.radiowaves.left.and.right", QStringLiteral("AirDrop"),
            QStringLiteral("Isn't available on Linux"), Tint::storage},
    };
    ViewList halves;
    for (const Target& target : targets)
        halves.push_back(half(target, target.zone == zone));
    const std::optional<Animation> motion
        = currentEnvironment().reduceMotion ? std::nullopt : std::optional(Animation::spring(0.3, 0.75, 0));
    return HStack(12, std::move(halves)).animation(motion, QVariant(static_cast<int>(zone)));
}

} // namespace ostrel
