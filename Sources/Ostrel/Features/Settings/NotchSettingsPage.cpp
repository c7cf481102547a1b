#include "Ostrel/Features/Settings/NotchSettingsPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/MascotHello.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/MinuteOfDayPicker.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Settings/SettingsBinding.h"
#include "ViewKit/Picker.h"
#include "ViewKit/Toggle.h"

namespace ostrel {

using namespace viewkit;

View NotchSettingsPage::card(const ViewList& rows)
{
    ViewList separated;
    for (const View& row : rows) {
        if (!separated.empty())
            separated.push_back(RowDivider {52});
        separated.push_back(row);
    }
    return CardGroup {0, VStack(0, HorizontalAlignment::leading, separated)};
}

NotchSettingsPage::BexoMode NotchSettingsPage::bexoMode(const AppSettings& settings)
{
    if (!settings.mascotEnabled)
        return BexoMode::off;
    return settings.mascotStays ? BexoMode::allDay : BexoMode::news;
}

Binding<NotchSettingsPage::BexoMode> NotchSettingsPage::bexoMode() const
{
    AppModel* m = model;
    return Binding<BexoMode>([m] { return bexoMode(m->settings()); },
        [m](BexoMode mode) {
            m->updateSettings([mode](AppSettings& s) {
                s.mascotEnabled = mode != BexoMode::off;
                s.mascotStays = mode == BexoMode::allDay;
            });
        });
}

View NotchSettingsPage::body() const
{
    const NotchSettingsPage page = *this;
    const auto section = [page](const QString& title, View (NotchSettingsPage::*card)() const) {
        return PageSection {title, [page, card] { return (page.*card)(); }};
    };
    return VStack(0,
        {
            PageHeader {QStringLiteral("Notch")},
            PageBody {PageSections {
                section(QStringLiteral("Opening"), &NotchSettingsPage::openingSection),
                section(QStringLiteral("Updates"), &NotchSettingsPage::updatesSection),
                section(QStringLiteral("Bexo"), &NotchSettingsPage::bexoSection),
                section(QStringLiteral("Talk to Tavrin"), &NotchSettingsPage::talkSection),
                section(QStringLiteral("Dictation style"), &NotchSettingsPage::dictationSection),
                section(QStringLiteral("AI for answers and writing"), &NotchSettingsPage::aiSection),
                section(QStringLiteral("Actions"), &NotchSettingsPage::actionsSection),
                section(QStringLiteral("Tray"), &NotchSettingsPage::traySection),
            }},
        });
}

View NotchSettingsPage::openingSection() const
{
    return card({ToggleRow {QStringLiteral("cursorarrow.motionlines"), QStringLiteral("Open on hover"),
        QStringLiteral("Point at the notch to open it. Clicking always works."),
        bind(model, &AppSettings::openOnHover)}});
}

View NotchSettingsPage::updatesSection() const
{
    AppModel* m = model;
    return card({
        ToggleRow {QStringLiteral("text.bubble"), QStringLiteral("Short updates"),
            QStringLiteral("Greetings and welcome-backs."), bind(m, &AppSettings::showPeeks)},
        ToggleRow {QStringLiteral("timer"), QStringLiteral("Live activities"),
            QStringLiteral("Timers and heads-ups beside the notch, never over the panel's icons."),
            bind(m, &AppSettings::liveNotch)},
        ToggleRow {QStringLiteral("music.note"), QStringLiteral("Music"),
            QStringLiteral("What's playing in any app, with controls. Artwork beside the notch while it plays."),
            bind(m, &AppSettings::musicInNotch)},
        ToggleRow {QStringLiteral("speaker.wave.2"), QStringLiteral("Volume & brightness"),
            QStringLiteral("The keys show their level in the notch instead of the desktop's pop-up."),
            bind(m, &AppSettings::levelsInNotch)},
        SettingRow {QStringLiteral("moon.stars"), QStringLiteral("Evening recap"),
            QStringLiteral("A card about your day, on days you worked 30+ minutes."),
            HStack(8,
                {
                    MinuteOfDayPicker {Binding<int>([m] { return int(m->settings().dailyRecapMinute); },
                        [m](int minute) {
                            m->updateSettings([minute](AppSettings& s) { s.dailyRecapMinute = minute; });
                        })},
                    Toggle(EmptyView(), bind(m, &AppSettings::dailyRecapEnabled))
                        .fixedSize()
                        .accessibilityLabel(QStringLiteral("Evening recap")),
                })},
    });
}

View NotchSettingsPage::bexoSection() const
{
    AppModel* m = model;
    const std::vector<PickerOption<BexoMode>> modes {{QStringLiteral("All day under the notch"), BexoMode::allDay},
        {QStringLiteral("Only when there's news"), BexoMode::news}, {QStringLiteral("Off"), BexoMode::off}};
    const std::vector<PickerOption<qint64>> checkIns {{QStringLiteral("Often"), 12}, {QStringLiteral("Sometimes"), 25},
        {QStringLiteral("Rarely"), 50}, {QStringLiteral("Only when something happens"), 0}};
    return card({
        SettingRow {QStringLiteral("face.smiling"), QStringLiteral("Bexo, your notch buddy"),
            QStringLiteral(
                "A little friend at the notch. Hover to tickle; all day under the notch, she waves hello every hour."),
            HStack(8,
                {
                    View(PageButton {
                             QStringLiteral("Wave hello"), QStringLiteral("hand.wave"), [] { MascotHello::sayHi(); }})
                        .disabled(!m->settings().mascotEnabled),
                    Picker(modes, bexoMode(), PickerStyle::popUp)
                        .fixedSize()
                        .accessibilityLabel(QStringLiteral("Bexo")),
                })},
        SettingRow {QStringLiteral("clock.arrow.2.circlepath"), QStringLiteral("Checks in"),
            QStringLiteral("How often Bexo pops out while you work."),
            Picker(checkIns, bind(m, &AppSettings::mascotMinutes), PickerStyle::popUp)
                .fixedSize()
                .accessibilityLabel(QStringLiteral("Checks in"))},
        ToggleRow {QStringLiteral("heart.text.square"), QStringLiteral("Mood check-ins"),
            QStringLiteral("Twice a day Bexo asks how you're feeling. Stays on this computer."),
            bind(m, &AppSettings::moodCheckIns)},
    });
}

View NotchSettingsPage::traySection() const
{
    AppModel* m = model;
    return card({
        ToggleRow {QStringLiteral("menubar.rectangle"), QStringLiteral("Show in the tray"),
            QStringLiteral("Click it to open the notch."), bind(m, &AppSettings::menuBarItemEnabled)},
        ToggleRow {QStringLiteral("clock"), QStringLiteral("Show work time"),
            QStringLiteral("Time since your last break, in place of the tray icon."),
            bind(m, &AppSettings::menuBarShowsWorkTime)},
    });
}

} // namespace ostrel
