#include "Ostrel/Features/Notch/NotchRootView.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/Features/Assistant/VoiceView.h"
#include "Ostrel/Features/Notch/ClosedNotch.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/NotchDrop.h"
#include "Ostrel/Features/Notch/NotchState.h"
#include "Ostrel/Features/Notch/NotchSurface.h"
#include "Ostrel/Features/Notch/OpenPanel.h"
#include "Ostrel/Features/Notch/PeekView.h"
#include "Ostrel/Features/Prompter/PrompterView.h"
#include "ViewKit/ReduceMotion.h"
#include "ViewKit/Shape.h"
#include "ViewKit/StoredDefaults.h"

namespace ostrel {

using namespace viewkit;

namespace {

// The content of the mode; the teleprompter and the voice card fill the shape as their views arrive.
View content(const NotchRootView& root, const NotchMode& mode)
{
    if (mode.is(NotchMode::Case::closed))
        return View(ClosedNotch {root.model, root.state}).transition(Transition::opacity());
    if (mode.is(NotchMode::Case::open))
        return View(OpenPanel {root.model, root.state, root.controller}).transition(notchPop());
    if (mode.shown)
        return View(PeekView {*mode.shown, root.model, root.state, root.controller}).transition(notchPop());
    NotchController& notch = root.controller;
    if (mode.is(NotchMode::Case::prompter)) {
        const std::shared_ptr<PrompterSession> session = root.state.prompter();
        if (!session)
            return EmptyView();
        return View(PrompterView {*session, root.state.notchSize(), [&notch] { notch.endPrompter(false); },
                        [&notch] { notch.endPrompter(true); }})
            .transition(Transition::opacity());
    }
    VoiceAssistant* assistant = root.state.voice();
    if (!mode.is(NotchMode::Case::voice) || !assistant)
        return EmptyView();
    return View(VoiceView {*assistant, root.state.notchSize().height()}).transition(notchPop());
}

} // namespace

TransitionEffect notchPopEffect(double progress)
{
    const double hidden = 1 - progress;
    return {.opacity = progress,
        .scale = 0.94 + 0.06 * progress,
        .anchor = UnitPoint::top,
        .y = -8 * hidden,
        .blur = 8 * hidden};
}

Transition notchPop()
{
    // Content comes in on a spring just after the shape starts to grow, and leaves at once.
    const Transition in = Transition::modifier(notchPopEffect(0)).animation(Animation::spring(0.42, 0.78).delay(0.05));
    return Transition::asymmetric(in, Transition::opacity().animation(Animation::easeOut(0.12)));
}

View NotchRootView::body() const
{
    const QSizeF size = state.shapeSize(model.hasLiveActivity());
    const double notchHeight = state.notchSize().height();
    const NotchMode mode = state.mode();
    const bool expanded = notchHeight + 1 < size.height();
    const QString accentName = storedValue<QString>(QString::fromLatin1(accentColorKey), QStringLiteral("ember"));
    const QString themeName = storedValue<QString>(QString::fromLatin1(appThemeKey), QStringLiteral("graphite"));
    const AccentColor accent = fromString<AccentColor>(accentName).value_or(AccentColor::ember);
    const AppTheme theme = fromString<AppTheme>(themeName).value_or(AppTheme::graphite);
    const bool messageShape = mode.is(NotchMode::Case::peek) || mode.is(NotchMode::Case::voice);
    const double radius = state.bottomRadius(size);
    const Shape outline = UnevenRoundedRectangle(0, radius, radius, 0, RoundedCornerStyle::continuous);
    const bool reduceMotion = desktopReducesMotion();
    const auto animated
        = [reduceMotion](Animation animation) { return reduceMotion ? std::nullopt : std::optional(animation); };

    // Only the part of the outline below the notch line shows the hairline; a ring or hairline
    // that shows nothing is not drawn at all, so an animating frame composes no mask.
    const bool hairline = messageShape && expanded;
    const View belowNotch
        = VStack(0, {ColorView(Color::clear()).frame(std::nullopt, notchHeight), ColorView(Color::black())});
    NotchController& notch = controller;
    return VStack(0, {content(*this, mode)})
        .id(accentName)
        .environment<AccentColorKey>(accent)
        .frame(size.width(), size.height(), Alignment::top)
        .background(View(NotchSurface {theme, notchHeight, messageShape}))
        .clipShape(outline)
        .overlay(state.dropTargeted() ? outline.strokeBorder(color(accent).opacity(0.8), 1.5) : EmptyView())
        .overlay(hairline
                ? outline.strokeBorder(Color::white().opacity(0.14), 1).mask(belowNotch).allowsHitTesting(false)
                : EmptyView())
        .contentShape(outline)
        .onHover([&notch](bool inside) { notch.hoverChanged(inside); })
        .onTapGesture([&notch, &mode = state.mode] {
            const NotchMode& now = mode.untracked();
            if (now.is(NotchMode::Case::closed))
                notch.clicked();
            else if (now.shown)
                notch.open(now.shown->destination());
        })
        .onDrop(NotchDrop {state, notch, size.width()}.delegate())
        .animation(animated(Animation::spring(0.42, expanded ? 0.7 : 0.9)), QVariant(size))
        .animation(animated(Animation::spring(0.38, 0.82)), QVariant::fromValue(mode))
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top})
        .colorScheme(ColorScheme::dark);
}

} // namespace ostrel
