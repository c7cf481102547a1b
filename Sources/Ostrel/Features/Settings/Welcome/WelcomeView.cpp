#include "Ostrel/Features/Settings/Welcome/WelcomeView.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconImage.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/Components/FieldStyle.h"
#include "Ostrel/DesignSystem/Components/PillButtonStyle.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/DesignSystem/WindowAppearance.h"
#include "Ostrel/Features/Settings/Permissions/PermissionsStep.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"
#include "ViewKit/TextField.h"

#include <QKeySequence>

namespace ostrel {

using namespace viewkit;

void WelcomeView::finish(AppModel& model, const QString& name)
{
    const QString trimmed = name.trimmed();
    model.updateSettings([&](AppSettings& s) {
        s.userName = trimmed;
        s.welcomeCompleted = true;
    });
}

View WelcomeView::body() const
{
    AppModel* m = model;
    const State<QString> name = state(QString());
    const State<int> step = state(1);
    const State<bool> focused = state(false);
    const std::function<void()> next = [m, name, step] {
        finish(*m, name.get());
        step.set(2);
    };

    View content = EmptyView();
    if (step.get() == 1) {
        content = VStack(0, HorizontalAlignment::leading,
            {
                Image(AppIconImage::image()).resizable().frame(72, 72).accessibilityHidden().padding(Edge::bottom, 18),
                Text(QStringLiteral("Hi, I'm Tavrin."))
                    .font(Typography::font(Typography::brandFamily(), 30, Font::Weight::medium))
                    .tracking(-0.4)
                    .foregroundColor(Palette::ink)
                    .padding(Edge::bottom, 10),
                Text(QStringLiteral("I live in your notch. I notice when you've worked too long without a break, show "
                                    "which apps you use "
                                    "and how much memory they take, and keep your screenshots and clipboard close. "
                                    "Everything stays on "
                                    "this computer unless you turn on an online feature."))
                    .font(Typography::body())
                    .foregroundColor(Palette::secondary)
                    .fixedSize(false, true)
                    .padding(Edge::bottom, 28),
                Text(QStringLiteral("What should I call you?"))
                    .font(Typography::callout())
                    .foregroundColor(Palette::secondary)
                    .padding(Edge::bottom, 8),
                HStack(10,
                    {
                        TextField(QStringLiteral("Your name"), name.binding(), next)
                            .modifier(FieldStyle {focused.get()})
                            .focused(focused.binding()),
                        Button(HStack(5, {Image::system(QStringLiteral("arrow.right")), Text(QStringLiteral("Start"))}),
                            next)
                            .buttonStyle(PillButtonStyle {PillButtonStyle::Kind::accent})
                            .keyboardShortcut(QKeySequence(Qt::Key_Return)),
                    }),
            })
                      .onAppear([focused] { focused.set(true); });
    } else {
        content = PermissionsStep {&m->permissions(), m->settings().clipboardShortcut, done};
    }
    // In the app's theme, light or dark, from the first start on.
    const bool dark = storedPalette(m->platform().userDefaults()).isDark;
    // Shorter only on a screen with less room, where the permission step's list scrolls.
    return content.padding(44)
        .frame(width, std::nullopt, Alignment::topLeading)
        .frame(FrameLimits {.idealHeight = height, .maxHeight = height, .alignment = Alignment::topLeading})
        .background(ColorView(Palette::background))
        .colorScheme(dark ? ColorScheme::dark : ColorScheme::light)
        .background(WindowAppearance {dark});
}

} // namespace ostrel
