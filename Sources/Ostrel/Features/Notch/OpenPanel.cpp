#include "Ostrel/Features/Notch/OpenPanel.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/SegmentedPill.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Export/ExportView.h"
#include "Ostrel/Features/Notch/DayStepper.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/NotchState.h"
#include "Ostrel/Features/Notch/PanelContent.h"
#include "Ostrel/Features/Notch/TabIcon.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Reading.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <algorithm>

namespace ostrel {

using namespace viewkit;

namespace {

struct HeaderButton {
    const char* symbol;
    Font::Weight weight;
    Color colour;
    QString tooltip;
    QString name;
};

View headerButton(const HeaderButton& look, std::function<void()> action)
{
    const View icon = Image::system(QString::fromLatin1(look.symbol))
                          .font(Font::system(11, look.weight))
                          .foregroundColor(look.colour)
                          .frame(26, 24)
                          .contentShape(Rectangle());
    return Button(icon, std::move(action))
        .buttonStyle([](const ButtonStyleConfiguration& c) { return c.label; })
        .help(look.tooltip)
        .accessibilityLabel(look.name);
}

View workedTime(const QString& text)
{
    return Text(text).font(Typography::caption().monospacedDigit()).foregroundColor(Palette::notchInk);
}

// The time worked since the last break, which reads its own figure: a tick redraws it only when
// the minutes it shows change.
View workIndicator(AppModel& model)
{
    return HStack(5,
        {
            Circle().fill(Tint::today).frame(6, 6),
            Reading<QString> {[&model] {
                                  const std::optional<WorkTracker::Session>& session = model.tracker().current();
                                  return compactDuration(session ? session->activeSeconds : 0);
                              },
                &workedTime},
        })
        .help(QStringLiteral("Working since your last break"));
}

// A failure reported while the panel is open, until it times out.
View messageStrip(const QString& text)
{
    return HStack(8,
        {
            Image::system(Peek::Message::warningSymbol)
                .font(Font::system(11, Font::Weight::semibold))
                .foregroundColor(Tint::today),
            Text(text).font(Typography::caption()).foregroundColor(Palette::notchInk).lineLimit(1),
            Spacer(0),
        })
        .padding(Edge::horizontal, 10)
        .padding(Edge::vertical, 5)
        .background(RoundedRectangle(8, Continuous).fill(Palette::notchInk.opacity(0.08)))
        .accessibilityLabel(text);
}

// Each part of the panel is a component of its own, so that a tick that moves the work
// indicator rebuilds the controls alone, not the tab under them.
struct Controls {
    AppModel& model;
    NotchController& controller;
    View body() const;
};

// The controls as they show: the same buttons for as long as the user works or not and the
// export shows or not.
struct ControlButtons {
    AppModel* model;
    NotchController* controller;
    bool working;
    bool exporting;

    bool operator==(const ControlButtons&) const = default;
    View body() const;
};

struct Header {
    AppModel& model;
    const NotchState& state;
    NotchController& controller;
    View body() const;
};

struct Footer {
    AppModel& model;
    View body() const;
};

struct MessageStrip {
    const NotchState& state;
    View body() const
    {
        const std::optional<QString> message = state.panelMessage();
        return message ? messageStrip(*message).padding(Edge::bottom, 6) : EmptyView();
    }
};

View Controls::body() const
{
    return ControlButtons {&model, &controller, model.tracker().current().has_value(), model.showExport()};
}

View ControlButtons::body() const
{
    AppModel& m = *model;
    NotchController& notch = *controller;
    ViewList items;
    if (working)
        items.push_back(workIndicator(m));
    items.push_back(headerButton({"macwindow", Font::Weight::semibold, Palette::notchSecondary,
                                     QStringLiteral("Open Tavrin"), QStringLiteral("Open Tavrin")},
        [&m] { m.showApp(AppPage::overview); }));
    items.push_back(headerButton(
        {"square.and.arrow.down", Font::Weight::semibold, exporting ? Tint::today : Palette::notchSecondary,
            QStringLiteral("Export your data to Excel"), QStringLiteral("Export")},
        [&m] {
            ExportView::forgetResult(m);
            m.showExport = !m.showExport.untracked();
        }));
    items.push_back(headerButton({"gearshape.fill", Font::Weight::regular, Palette::notchSecondary,
                                     QStringLiteral("Settings"), QStringLiteral("Settings")},
        [&m] { m.showApp(AppPage::general); }));
    items.push_back(headerButton(
        {"xmark", Font::Weight::semibold, Palette::notchSecondary, QStringLiteral("Close"), QStringLiteral("Close")},
        [&notch] { notch.setMode(NotchMode::closed()); }));
    return HStack(6, std::move(items)).frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::trailing});
}

View Header::body() const
{
    AppModel& m = model;
    const bool exporting = model.showExport();
    const NotchTab selected = model.tab();
    const SystemMode systemMode = model.systemMode();
    ViewList icons;
    for (const NotchTab tab : allCases<NotchTab>)
        icons.push_back(View(TabIcon {tab, tab == selected && !exporting, Tint::forTab(tab, systemMode), [&m, tab] {
                                          m.tab = tab;
                                          if (m.showExport.untracked())
                                              m.showExport = false;
                                      }}));
    const QSizeF notch = state.notchSize();
    return HStack(0,
        {
            HStack(2, std::move(icons)).frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading}),
            // Nothing is drawn under the physical notch or within 6 points of it.
            ColorView(Color::clear()).frame(std::max(0.0, notch.width() + 12), std::nullopt),
            View(Controls {model, controller}),
        })
        .padding(Edge::horizontal, 18)
        .frame(std::nullopt, std::max(0.0, notch.height()));
}

View Footer::body() const
{
    const NotchTab tab = model.tab();
    if (model.showExport() || (tab != NotchTab::today && tab != NotchTab::system))
        return EmptyView();
    AppModel& m = model;
    View content;
    if (tab == NotchTab::today) {
        const SegmentedPill<TodayMode> modes {
            {{TodayMode::day, QStringLiteral("Day")}, {TodayMode::week, QStringLiteral("Week")}},
            Binding<TodayMode>([&m] { return m.todayMode(); },
                [&m](TodayMode mode) {
                    if (mode != m.todayMode.untracked())
                        m.todayMode = mode;
                })};
        // However the mode changes (here or from a day picked in the week strip), week returns the day
        // views to today, and either way both timelines are brought up to date.
        content
            = HStack(12, {model.todayMode() == TodayMode::day ? View(DayStepper {model}) : EmptyView(), View(modes)})
                  .onChange<TodayMode>(model.todayMode(), [&m](const TodayMode&, const TodayMode& mode) {
                      if (mode == TodayMode::week)
                          m.showDay(std::nullopt);
                      m.loadTimeline();
                  });
    } else {
        content = View(SegmentedPill<SystemMode> {
            {{SystemMode::memory, QStringLiteral("Memory")}, {SystemMode::storage, QStringLiteral("Storage")}},
            Binding<SystemMode>([&m] { return m.systemMode(); },
                [&m](SystemMode mode) {
                    if (mode == m.systemMode.untracked())
                        return;
                    m.systemMode = mode;
                    // Storage with no report yet starts the scan that fills it.
                    if (mode == SystemMode::storage && !m.storage.untracked())
                        m.scanStorage(false);
                })});
    }
    return content.frame(std::nullopt, 32).padding(Edge::top, 6);
}

} // namespace

View OpenPanel::body() const
{
    const View content
        = VStack(HorizontalAlignment::leading, 0,
            {View(MessageStrip {state}), View(PanelContent {model, state, controller})})
              .padding(EdgeInsets {8, 16, 0, 16})
              .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
    const View grabber = Capsule(Continuous)
                             .fill(Color::white().opacity(0.18))
                             .frame(44, 4)
                             .padding(Edge::vertical, 6)
                             .accessibilityHidden();
    return VStack(0, {View(Header {model, state, controller}), content, View(Footer {model}), grabber});
}

} // namespace ostrel
