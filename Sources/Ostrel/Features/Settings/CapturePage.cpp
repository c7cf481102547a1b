#include "Ostrel/Features/Settings/CapturePage.h"

#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Keys/HotKey.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Settings/SettingsBinding.h"
#include "ViewKit/Picker.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

// The choice the picker shows for a shortcut: the first listed one with the same keys.
ClipboardShortcut listedChoice(ClipboardShortcut shortcut)
{
    const std::optional<platform::KeyChord> keys = HotKey::chordOf(shortcut);
    for (const ClipboardShortcut listed : allCases<ClipboardShortcut>) {
        if (listed == shortcut || (keys && HotKey::chordOf(listed) == keys))
            return listed;
    }
    return shortcut;
}

QString shortcutSubtitle(AppModel& model, ClipboardShortcut shortcut)
{
    // A shortcut the desktop would not give us is the first thing the user needs to know.
    if (const std::optional<QString> problem = model.clipboardShortcutProblem())
        return *problem;
    switch (shortcut) {
    case ClipboardShortcut::doubleCommandV:
        return model.clipboardShortcutNeedsPermission()
            ? QStringLiteral("Needs the X server's XInput 2.1 extension. A single Ctrl+V still pastes.")
            : QStringLiteral("A quick second Ctrl+V opens your history, and the app in front pastes a second time.");
    case ClipboardShortcut::commandShiftV: return QStringLiteral("Terminals use Shift+Ctrl+V to paste.");
    case ClipboardShortcut::off: return QStringLiteral("Open your history from the notch instead.");
    default: return QStringLiteral("Works everywhere.");
    }
}

} // namespace

View CapturePage::body() const
{
    AppModel* m = model;
    const AppSettings& settings = m->settings();

    std::vector<PickerOption<ClipboardShortcut>> shortcuts;
    for (const ClipboardShortcut shortcut : allCases<ClipboardShortcut>) {
        if (listedChoice(shortcut) != shortcut)
            continue;
        shortcuts.push_back({openerLabel(shortcut), shortcut});
    }
    const Binding<ClipboardShortcut> shortcut([m] { return listedChoice(m->settings().clipboardShortcut); },
        [m](ClipboardShortcut chosen) { m->updateSettings([&](AppSettings& s) { s.clipboardShortcut = chosen; }); });

    const View screenshots = CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                ToggleRow {QStringLiteral("camera.viewfinder"), QStringLiteral("Keep screenshots on the shelf"),
                    QStringLiteral("Every screenshot you take lands in the notch, ready to drag."),
                    bind(m, &AppSettings::screenshotShelfEnabled)},
                RowDivider {52},
                ToggleRow {QStringLiteral("doc.on.doc"), QStringLiteral("Copy screenshots"),
                    QStringLiteral("Every new screenshot is ready to paste with Ctrl+V."),
                    bind(m, &AppSettings::copyScreenshots)},
                RowDivider {52},
                // The desktop's screenshot tools show no floating preview that could be turned off.
                SettingRow {QStringLiteral("bolt"), QStringLiteral("Instant screenshots"),
                    QStringLiteral("Not available on Linux: screenshots already arrive right away."),
                    Text(QStringLiteral("Unavailable")).font(Typography::caption()).foregroundColor(Palette::muted)},
            })};

    const View clipboard = CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                ToggleRow {QStringLiteral("doc.on.clipboard"), QStringLiteral("Clipboard history"),
                    QStringLiteral("Passwords and private items are never kept."),
                    bind(m, &AppSettings::clipboardHistoryEnabled)},
                RowDivider {52},
                SettingRow {QStringLiteral("keyboard"), QStringLiteral("Open from anywhere"),
                    shortcutSubtitle(*m, settings.clipboardShortcut),
                    Picker(shortcuts, shortcut, PickerStyle::popUp)
                        .fixedSize()
                        .accessibilityLabel(QStringLiteral("Open from anywhere"))},
                RowDivider {52},
                ToggleRow {QStringLiteral("arrow.down.doc"), QStringLiteral("Paste automatically"),
                    QStringLiteral("\u21a9 pastes into the app you were using with Ctrl+V; a terminal types ^V "
                                   "instead."),
                    bind(m, &AppSettings::autoPaste)},
            })};

    ViewList notificationRows {
        ToggleRow {QStringLiteral("bell"), QStringLiteral("Keep notifications"),
            QStringLiteral("Every banner, on this computer only, for ") + QString::number(settings.historyDays)
                + QStringLiteral(" days."),
            bind(m, &AppSettings::notificationHistoryEnabled)},
    };
    if (!settings.notificationExcludedApps.isEmpty()) {
        notificationRows.push_back(RowDivider {52});
        notificationRows.push_back(SettingRow {QStringLiteral("bell.slash"), QStringLiteral("Not kept from"),
            settings.notificationExcludedApps.join(QStringLiteral(", ")),
            PageButton {QStringLiteral("Keep all"), QStringLiteral("arrow.uturn.backward"),
                [m] { m->updateSettings([](AppSettings& s) { s.notificationExcludedApps.clear(); }); }}});
    }

    return VStack(0,
        {
            PageHeader {QStringLiteral("Capture")},
            PageBody {Group({SectionTitle {QStringLiteral("Screenshots")}, screenshots,
                SectionTitle {QStringLiteral("Clipboard")}, clipboard, SectionTitle {QStringLiteral("Notifications")},
                CardGroup {0, VStack(0, HorizontalAlignment::leading, notificationRows)}})},
        });
}

} // namespace ostrel
