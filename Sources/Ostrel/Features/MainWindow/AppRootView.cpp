#include "Ostrel/Features/MainWindow/AppRootView.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/BackdropKey.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/DesignSystem/ThemeBackground.h"
#include "Ostrel/DesignSystem/WindowAppearance.h"
#include "Ostrel/Features/About/AboutPage.h"
#include "Ostrel/Features/MainWindow/Sidebar.h"
#include "Ostrel/Features/Meetings/MeetingsPage.h"
#include "Ostrel/Features/Overview/OverviewPage.h"
#include "Ostrel/Features/Scripts/ScriptsPage.h"
#include "Ostrel/Features/Settings/AdvancedPage.h"
#include "Ostrel/Features/Settings/CapturePage.h"
#include "Ostrel/Features/Settings/GeneralPage.h"
#include "Ostrel/Features/Settings/NotchSettingsPage.h"
#include "Ostrel/Features/Settings/Permissions/PermissionsPage.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"
#include "ViewKit/StoredDefaults.h"

namespace ostrel {

using namespace viewkit;

namespace {

// The current page; its own body, so that a page switch rebuilds only the page area. Each page
// is identified by its name: switching away drops its view state, coming back starts it afresh.
struct PageArea {
    AppModel* model;

    View body() const
    {
        const AppPage page = model->appPage.get();
        View content = EmptyView();
        switch (page) {
        case AppPage::overview: content = OverviewPage {model}; break;
        case AppPage::scripts: content = ScriptsPage {model}; break;
        case AppPage::meetings: content = MeetingsPage {model}; break;
        case AppPage::general: content = GeneralPage {model}; break;
        case AppPage::notch: content = NotchSettingsPage {model}; break;
        case AppPage::capture: content = CapturePage {model}; break;
        case AppPage::permissions: content = PermissionsPage {model}; break;
        case AppPage::advanced: content = AdvancedPage {model}; break;
        case AppPage::about: content = AboutPage {model}; break;
        }
        return content.id(toString(page));
    }
};

} // namespace

View AppRootView::body() const
{
    // Glass where the desktop shows what lies behind the window; the tint whole where it cannot.
    const ThemePalette palette = ThemeBackground::onBackdrop(storedPalette(), environmentValue<BackdropKey>());
    const AccentColor accent
        = fromString<AccentColor>(storedValue<QString>(QString::fromLatin1(accentColorKey), QString()))
              .value_or(AccentColor::ember);
    const View sidebar
        = View(Sidebar {model,
                   {{AppPage::overview, AppPage::scripts, AppPage::meetings},
                       {AppPage::general, AppPage::notch, AppPage::capture, AppPage::permissions, AppPage::advanced},
                       {AppPage::about}}})
              .frame(FrameLimits {.minWidth = Sidebar::width, .maxWidth = Sidebar::width, .maxHeight = infinity})
              .background(ColorView(palette.sidebar));
    const View pageArea
        = View(PageArea {model})
              .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top})
              .background(ColorView(palette.content));
    return HStack(0,
        {sidebar,
            Rectangle().fill(palette.hairline).frame(FrameLimits {.minWidth = 1, .maxWidth = 1, .maxHeight = infinity}),
            pageArea})
        .background(ThemeBackground {palette})
        .environment<PaletteKey>(palette)
        .environment<AccentColorKey>(accent)
        .colorScheme(palette.isDark ? ColorScheme::dark : ColorScheme::light)
        .background(WindowAppearance {palette.isDark})
        .frame(FrameLimits {
            .minWidth = minimumWidth, .maxWidth = infinity, .minHeight = minimumHeight, .maxHeight = infinity});
}

} // namespace ostrel
