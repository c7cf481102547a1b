#include "Ostrel/Features/Assistant/VoiceCard.h"

#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Components/Spinner.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "ViewKit/BuildSession.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <algorithm>

namespace ostrel {

using namespace viewkit;

namespace {

View line(const QString& text, const Font& font, Color colour, int lines)
{
    return Text(text).font(font).foregroundColor(colour).lineLimit(lines);
}

View symbol(const QString& name, Color colour)
{
    return Image::system(name).font(Font::system(17)).foregroundColor(colour).frame(24, 24);
}

Color accent()
{
    return color(environmentValue<AccentColorKey>());
}

// A dot that swells with the microphone's level.
View levelDot(float level)
{
    const double size = 10 + 12 * std::clamp(double(level), 0.0, 1.0);
    return Circle().fill(accent()).frame(size, size).frame(24, 24);
}

} // namespace

View VoiceCard::body() const
{
    const Font& text = Typography::callout();
    const Font& small = Typography::caption();
    const View closeButton = pillButton(QStringLiteral("Close"), QStringLiteral("xmark"), false, close);
    View content = EmptyView();
    switch (phase.kind) {
    case VoicePhase::Kind::idle:
        return EmptyView();
    case VoicePhase::Kind::listening:
        content = HStack(12, {levelDot(level),
                              line(transcript.isEmpty() ? QStringLiteral("Listening…") : transcript, text,
                                   transcript.isEmpty() ? Palette::notchSecondary : Palette::notchInk, 2),
                              Spacer(0)});
        break;
    case VoicePhase::Kind::thinking:
        content = HStack(12, {View(Spinner {accent(), 18}).frame(24, 24), line(working, text, Palette::notchSecondary, 1),
                              Spacer(0)});
        break;
    case VoicePhase::Kind::answer:
        content = VStack(8, HorizontalAlignment::leading,
                         {line(phase.question, small, Palette::notchSecondary, 1), line(phase.text, text, Palette::notchInk, 12),
                          HStack(8, {line(phase.source, small, Palette::notchSecondary, 1), Spacer(0),
                                     pillButton(QStringLiteral("Copy"), QStringLiteral("doc.on.doc"), false, copy),
                                     closeButton})});
        break;
    case VoicePhase::Kind::typed:
        content = HStack(12, {symbol(QStringLiteral("checkmark.circle.fill"), Palette::success),
                              line(phase.text, text, Palette::notchInk, 2), Spacer(0)});
        break;
    case VoicePhase::Kind::notice: {
        ViewList buttons;
        if (phase.settings)
            buttons.push_back(pillButton(QStringLiteral("Settings"), QStringLiteral("gearshape"), true, settings));
        buttons.push_back(closeButton);
        content = HStack(12, {symbol(phase.symbol, accent()), line(phase.text, text, Palette::notchInk, 4), Spacer(8),
                              HStack(6, std::move(buttons))});
        break;
    }
    case VoicePhase::Kind::done: {
        ViewList lines {line(phase.text, text.withWeight(Font::Weight::semibold), Palette::notchInk, 2)};
        if (phase.detail)
            lines.push_back(line(*phase.detail, small, Palette::notchSecondary, 3));
        content = HStack(12, {symbol(phase.symbol, phase.ok ? Palette::success : accent()),
                              VStack(2, HorizontalAlignment::leading, std::move(lines)), Spacer(8), closeButton});
        break;
    }
    }
    return content.padding(EdgeInsets {10, 18, 14, 18});
}

View VoiceView::body() const
{
    VoiceAssistant& voice = assistant;
    const VoicePhase phase = voice.phase();
    const bool listening = phase.is(VoicePhase::Kind::listening);
    return View(VoiceCard {phase, listening ? voice.transcript() : QString(), listening ? voice.level() : 0.0f,
                           voice.working(), [&voice] { voice.copyAnswer(); }, [&voice] { voice.dismiss(); },
                           [&voice, open = openSettings] {
                               voice.dismiss();
                               open();
                           }})
        .onHover([&voice](bool inside) { voice.setHovered(inside); });
}

} // namespace ostrel
