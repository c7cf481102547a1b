#include "Ostrel/Features/Settings/GeneralPage.h"

#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/BackdropKey.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/HeroCard.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Features/Settings/SettingsBinding.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Picker.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/StoredDefaults.h"
#include "ViewKit/Text.h"
#include "ViewKit/TextField.h"
#include "ViewKit/Toggle.h"

namespace ostrel {

using namespace viewkit;

namespace {

// "Graphite", "Ocean": the name a tooltip and a label show.
template <class Enum>
QString label(Enum value)
{
    QString name = toString(value);
    name[0] = name[0].toUpper();
    return name;
}

Binding<QString> themeName()
{
    return storedBinding<QString>(QString::fromLatin1(appThemeKey), QStringLiteral("graphite"));
}

Binding<QString> accentName()
{
    return storedBinding<QString>(QString::fromLatin1(accentColorKey), QStringLiteral("ember"));
}

// The switch shows the system's registration; `openAtLogin` keeps the user's choice even when
// the registration fails. The switch moves at once and, once the change is written or has failed,
// shows what the registration holds.
Binding<bool> loginBinding(AppModel* model, const State<bool>& loginEnabled)
{
    return Binding<bool>([loginEnabled] { return loginEnabled.get(); },
        [model, loginEnabled](bool on) {
            model->updateSettings([on](AppSettings& s) { s.openAtLogin = on; });
            loginEnabled.set(on);
            model->permissions().setLoginItem(
                on, [model, loginEnabled] { loginEnabled.set(model->platform().loginItem().isEnabled()); });
        });
}

} // namespace

QString GeneralPage::themeCaption(AppTheme theme, platform::WindowBackdrop::Capability desktop)
{
    using Capability = platform::WindowBackdrop::Capability;
    if (!palette(theme, AccentColor::ember).glass || desktop == Capability::blurred)
        return caseText(theme,
            {"Graphite is frosted glass with a fine grain.", "Midnight is near-black frosted glass.",
                "Slate is frosted glass with a blue tint.", "Cream is warm, solid paper.",
                "Gray is plain and bright."});
    if (desktop == Capability::translucent)
        return caseText(theme,
                   {"Graphite is tinted glass with a fine grain.", "Midnight is near-black tinted glass.",
                       "Slate is glass with a blue tint.", "", ""})
            + QStringLiteral(" This desktop shows what lies behind it without blurring it.");
    return caseText(theme,
               {"Graphite is solid charcoal with a fine grain.", "Midnight is solid near-black.",
                   "Slate is solid blue-grey.", "", ""})
        + QStringLiteral(" It turns to glass when a compositing manager runs.");
}

View GeneralPage::swatch(AppTheme theme)
{
    const ThemePalette p = environmentValue<PaletteKey>();
    const Binding<QString> stored = themeName();
    const bool selected = stored.get() == toString(theme);
    const ThemePalette preview = palette(theme, environmentValue<AccentColorKey>());
    const Shape window = RoundedRectangle(5, RoundedCornerStyle::continuous);
    const View grain = preview.grain > 0 ? Image(Grain::image())
                                               .resizable(Image::Resizing::tile)
                                               .blendMode(preview.isDark ? BlendMode::screen : BlendMode::multiply)
                                               .opacity(preview.grain * 1.5)
                                         : EmptyView();
    const View miniature
        = ZStack({
                     ColorView(preview.glassTint),
                     HStack(0,
                         {
                             ColorView(Color::black().opacity(preview.isDark ? 0.25 : 0.06)).frame(13, std::nullopt),
                             RoundedRectangle(2, RoundedCornerStyle::continuous)
                                 .fill(preview.isDark ? Color::white().opacity(0.14) : Color::black().opacity(0.07))
                                 .frame(16, 10)
                                 .frame(FrameLimits {.maxWidth = infinity}),
                         }),
                     grain,
                 })
              .frame(42, 28)
              .clipShape(window)
              .overlay(window.strokeBorder(selected ? p.accent : p.hairline, selected ? 2 : 1));
    const View face = VStack(4,
        {
            miniature,
            Text(label(theme))
                .font(Font::system(10, selected ? Font::Weight::semibold : Font::Weight::regular))
                .foregroundColor(p.ink),
        });
    return Button(face, [stored, theme] { stored.set(toString(theme)); })
        .buttonStyle(ButtonStyle([](const ButtonStyleConfiguration& c) { return c.label; }))
        .help(label(theme));
}

View GeneralPage::dot(AccentColor accent)
{
    const Binding<QString> stored = accentName();
    const bool selected = stored.get() == toString(accent);
    const View face = Circle()
                          .fill(color(accent))
                          .frame(20, 20)
                          .overlay(Circle().strokeBorder(Color::white().opacity(selected ? 0.95 : 0), 2).padding(2))
                          .overlay(Circle().strokeBorder(selected ? color(accent) : Color::clear(), 1.5).padding(-3));
    return Button(face, [stored, accent] { stored.set(toString(accent)); })
        .buttonStyle(ButtonStyle([](const ButtonStyleConfiguration& c) { return c.label; }))
        .help(label(accent));
}

View GeneralPage::body() const
{
    AppModel* m = model;
    const State<bool> loginEnabled = state(m->platform().loginItem().isEnabled());
    const AppSettings& settings = m->settings();

    std::vector<PickerOption<qint64>> remindAfter;
    for (const qint64 minutes : {45, 60, 75, 90, 120})
        remindAfter.push_back({compactDuration(double(minutes) * 60), minutes});
    std::vector<PickerOption<qint64>> awayAfter;
    for (const qint64 minutes : {3, 5, 10})
        awayAfter.push_back({QString::number(minutes) + QStringLiteral(" min"), minutes});

    ViewList swatches;
    for (const AppTheme theme : allCases<AppTheme>)
        swatches.push_back(swatch(theme));
    ViewList dots;
    for (const AccentColor accent : allCases<AccentColor>)
        dots.push_back(dot(accent));

    const View hero = HeroCard {QStringLiteral("Break reminders"),
        QStringLiteral("A nudge when you've worked ") + compactDuration(double(settings.breakAfterMinutes) * 60)
            + QStringLiteral(" without a break."),
        std::nullopt,
        Toggle(EmptyView(), bind(m, &AppSettings::breakRemindersEnabled))
            .fixedSize()
            .accessibilityLabel(QStringLiteral("Break reminders"))};
    const View you = CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                SettingRow {QStringLiteral("person"), QStringLiteral("Name"),
                    QStringLiteral("The notch says hello with it."),
                    TextField(QStringLiteral("Your name"), bind(m, &AppSettings::userName)).frame(180, std::nullopt)},
                RowDivider {52},
                ToggleRow {QStringLiteral("power"), QStringLiteral("Open at login"),
                    QStringLiteral("Start quietly in the notch when you log in."), loginBinding(m, loginEnabled)},
            })};
    const View breaks = CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                SettingRow {QStringLiteral("timer"), QStringLiteral("Remind me after"),
                    QStringLiteral("Only time you're actually at the computer counts."),
                    Picker(remindAfter, bind(m, &AppSettings::breakAfterMinutes), PickerStyle::popUp).fixedSize()},
                RowDivider {52},
                SettingRow {QStringLiteral("figure.walk"), QStringLiteral("Away after"),
                    QStringLiteral("No keyboard or mouse this long is a break."),
                    Picker(awayAfter, bind(m, &AppSettings::awayMinutes), PickerStyle::popUp).fixedSize()},
            })};
    const View appearance = CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                SettingRow {QStringLiteral("paintpalette"), QStringLiteral("Theme"),
                    themeCaption(fromString<AppTheme>(themeName().get()).value_or(AppTheme::graphite),
                        environmentValue<BackdropKey>()),
                    HStack(10, swatches)},
                RowDivider {52},
                SettingRow {QStringLiteral("circle.lefthalf.filled"), QStringLiteral("Accent color"),
                    QStringLiteral("Buttons here and in the notch."), HStack(8, dots)},
            })};
    return VStack(0,
        {
            PageHeader {QStringLiteral("General")},
            PageBody {Group({hero, SectionTitle {QStringLiteral("You")}, you, SectionTitle {QStringLiteral("Breaks")},
                breaks, SectionTitle {QStringLiteral("Appearance")}, appearance})},
        });
}

} // namespace ostrel
