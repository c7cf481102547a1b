#include "Ostrel/Features/Notch/PeekView.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Clipboard/ClipboardRow.h"
#include "Ostrel/Features/Keys/LevelBar.h"
#include "Ostrel/Features/Notch/BreakNudge.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/NotchState.h"
#include "Ostrel/Features/Notch/PeekCard.h"
#include "Ostrel/Features/NowPlaying/NowPlayingPeek.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/ContentTransition.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

#include <algorithm>

namespace ostrel {

using namespace viewkit;

namespace {

// A symbol and a sentence of up to two lines, hugging the leading edge.
View line(const QString& symbol, const QString& text)
{
    return HStack(10,
        {
            Image::system(symbol).font(Font::system(13)).foregroundColor(color(environmentValue<AccentColorKey>())),
            Text(text).font(Typography::callout()).foregroundColor(Palette::notchInk).lineLimit(2),
            Spacer(0),
        })
        .accessibilityElement(AccessibilityChildren::combine)
        .accessibilityLabel(text);
}

View copiedBand(ClipboardKind kind)
{
    return HStack(6,
        {
            Image::system(ClipboardRow::symbol(kind)).font(Font::system(10)).foregroundColor(Palette::notchSecondary),
            Text(QStringLiteral("Copied"))
                .font(Font::system(11, Font::Weight::semibold))
                .foregroundColor(Palette::notchInk),
            Image::system(QStringLiteral("checkmark"))
                .font(Font::system(10, Font::Weight::bold))
                .foregroundColor(Tint::clipboard),
        })
        .accessibilityLabel(QStringLiteral("Copied to clipboard history"));
}

View pulseRow(const Peek::Pulse& pulse)
{
    return HStack(8,
        {
            Image::system(pulse.symbol)
                .font(Font::system(12, Font::Weight::semibold))
                .foregroundColor(Tint::storage)
                .symbolEffect(SymbolEffect::bounce, QVariant(pulse.text)),
            Text(pulse.text)
                .font(Font::system(13, Font::Weight::semibold, Font::Design::rounded))
                .foregroundColor(Palette::notchInk),
        })
        .accessibilityLabel(pulse.text);
}

View filling(View content)
{
    return content.frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity});
}

} // namespace

View PeekView::content() const
{
    if (const auto* greeting = std::get_if<Peek::Greeting>(&peek.kind))
        return line(QStringLiteral("sun.max"), greeting->text);
    if (const auto* back = std::get_if<Peek::WelcomeBack>(&peek.kind))
        return line(QStringLiteral("figure.walk"),
            QStringLiteral("Welcome back. You were away ") + compactDuration(back->breakSeconds) + QStringLiteral("."));
    if (const auto* message = std::get_if<Peek::Message>(&peek.kind))
        return line(message->symbol, message->text);
    if (peek.is<Peek::BreakStarted>())
        return line(
            QStringLiteral("cup.and.saucer"), QStringLiteral("Enjoy your break. I'll notice when you're back."));
    if (const auto* nudge = std::get_if<Peek::BreakNudge>(&peek.kind)) {
        NotchController& notch = controller;
        return BreakNudge {nudge->workedSeconds, model, [&notch] { notch.endPeek(); }};
    }
    if (peek.is<Peek::NowPlaying>())
        return NowPlayingPeek {model.nowPlaying()};
    return PeekCard {peek, model, controller};
}

View PeekView::body() const
{
    const double notchHeight = std::max(0.0, state.notchSize().height());
    View element;
    if (const auto* copied = std::get_if<Peek::Copied>(&peek.kind)) {
        element = copiedBand(copied->kind).frame(std::nullopt, 24);
    } else if (const auto* level = std::get_if<Peek::Level>(&peek.kind)) {
        element = filling(View(LevelBar {level->kind, level->level}).padding(Edge::horizontal, 22))
                      .padding(Edge::bottom, 4);
    } else if (const auto* pulse = std::get_if<Peek::Pulse>(&peek.kind)) {
        element = filling(pulseRow(*pulse)).padding(Edge::bottom, 4);
    } else {
        element = filling(content().padding(Edge::horizontal, 20).padding(Edge::bottom, 12));
    }
    return VStack(0, {ColorView(Color::clear()).frame(0, notchHeight), std::move(element)});
}

} // namespace ostrel
