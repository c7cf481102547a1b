#include "Ostrel/Features/Rewind/GettingStarted.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "OstrelCore/Models/ClipboardShortcut.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <algorithm>

namespace ostrel {

using namespace viewkit;

namespace {

View plain(const ButtonStyleConfiguration& configuration)
{
    return configuration.label;
}

} // namespace

QString GettingStarted::title(TourStep step)
{
    switch (step) {
    case TourStep::screenshot: return QStringLiteral("Take a screenshot");
    case TourStep::copy: return QStringLiteral("Copy something");
    case TourStep::clipboardShortcut: return QStringLiteral("Open clipboard");
    case TourStep::teleprompter: return QStringLiteral("Try the prompter");
    }
    return {};
}

QString GettingStarted::hint(TourStep step, ClipboardShortcut shortcut, bool unheard)
{
    switch (step) {
    case TourStep::screenshot: return QStringLiteral("Print Screen → lands here");
    case TourStep::copy: return QStringLiteral("Ctrl+C anything");
    case TourStep::clipboardShortcut:
        if (shortcut == ClipboardShortcut::off)
            return QStringLiteral("Clipboard tab");
        if (shortcut == ClipboardShortcut::doubleCommandV && unheard)
            return QStringLiteral("Ctrl+V Ctrl+V \u00B7 needs XInput 2.1");
        return openerLabel(shortcut);
    case TourStep::teleprompter: return QStringLiteral("Paste script");
    }
    return {};
}

View GettingStarted::body() const
{
    const AppSettings& settings = model.settings();
    const auto done = [&](TourStep step) { return settings.tourCompleted.contains(step); };
    const auto doneCount = std::ranges::count_if(allCases<TourStep>, done);

    ViewList items {
        VStack(0, HorizontalAlignment::leading,
            {
                Text(QStringLiteral("Getting started"))
                    .font(Typography::caption().withWeight(Font::Weight::semibold))
                    .foregroundColor(Palette::notchInk)
                    .lineLimit(1)
                    .minimumScaleFactor(0.8),
                Text(QString::number(doneCount) + QStringLiteral(" of ") + QString::number(allCases<TourStep>.size()))
                    .font(Font::system(9))
                    .foregroundColor(Palette::notchSecondary),
            })
            .frame(88, std::nullopt, Alignment::leading),
    };
    for (const TourStep step : allCases<TourStep>)
        items.push_back(stepButton(step, done(step)).id(toString(step)));
    AppModel& m = model;
    items.push_back(Button(Image::system(QStringLiteral("xmark"))
                               .font(Font::system(9, Font::Weight::semibold))
                               .foregroundColor(Palette::notchSecondary),
        [&m] { m.updateSettings([](AppSettings& s) { s.tourDismissed = true; }); })
                        .buttonStyle(plain)
                        .help(QStringLiteral("Hide"))
                        .accessibilityLabel(QStringLiteral("Hide getting started")));

    return HStack(6, std::move(items))
        .padding(8)
        .background(RoundedRectangle(12, RoundedCornerStyle::continuous).strokeBorder(Tint::rewind.opacity(0.35), 1));
}

View GettingStarted::stepButton(TourStep step, bool done) const
{
    const View label = HStack(5,
        {
            Image::system(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"))
                .font(Font::system(11))
                .foregroundColor(done ? Tint::memory : Palette::notchSecondary),
            VStack(0, HorizontalAlignment::leading,
                {
                    Text(title(step))
                        .font(Font::system(10, Font::Weight::medium))
                        .foregroundColor(Palette::notchInk)
                        .lineLimit(1),
                    Text(hint(step, model.settings().clipboardShortcut, model.clipboardShortcutNeedsPermission()))
                        .font(Font::system(9))
                        .foregroundColor(Palette::notchSecondary)
                        .lineLimit(1),
                }),
        });
    const GettingStarted self = *this;
    return Button(label.padding(EdgeInsets {4, 8, 4, 8})
                      .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading})
                      .background(RoundedRectangle(9, RoundedCornerStyle::continuous)
                                      .fill(done ? Tint::memory.opacity(0.12) : Color::white().opacity(0.07))),
        [self, step] { self.act(step); })
        .buttonStyle(plain)
        .disabled(done);
}

void GettingStarted::act(TourStep step) const
{
    switch (step) {
    case TourStep::screenshot:
    case TourStep::copy:
        // The hint says what to do; the model records the step when the screenshot or copy arrives.
        break;
    case TourStep::clipboardShortcut: openClipboardPicker(); break;
    case TourStep::teleprompter:
        // Recorded when the teleprompter starts, not by this click.
        model.tab = NotchTab::scripts;
        break;
    }
}

} // namespace ostrel
