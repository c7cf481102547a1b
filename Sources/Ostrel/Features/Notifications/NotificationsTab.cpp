#include "Ostrel/Features/Notifications/NotificationsTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/DesignSystem/Components/AppIconTile.h"
#include "Ostrel/DesignSystem/Components/SegmentedPill.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notifications/NotificationNotice.h"
#include "Ostrel/Features/Notifications/NotificationRow.h"
#include "OstrelCore/Notifications/NotificationSections.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/Graphemes.h"
#include "ViewKit/Alert.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Input.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/Menu.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Task.h"
#include "ViewKit/Text.h"
#include "ViewKit/TextField.h"

namespace ostrel {

using namespace viewkit;

namespace {

// One line of the list: a section's title or a notification.
struct Line {
    QString id;
    QString title;
    std::optional<NotificationRecord> record;
};

std::vector<Line> lines(const QList<NotificationSection>& sections)
{
    std::vector<Line> result;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        result.push_back({QStringLiteral("section:") + QString::number(i), sections.at(i).title, std::nullopt});
        for (const NotificationRecord& record : sections.at(i).items)
            result.push_back({record.id, {}, record});
    }
    return result;
}

View filterChip(const std::optional<QString>& app, const QString& label, qint64 count,
    const std::optional<QString>& path, const Binding<std::optional<QString>>& filter, bool selected)
{
    const Color ink = selected ? Palette::notchInverse : Palette::notchInk;
    ViewList content;
    if (app)
        content.push_back(AppIconTile {*app, path, 15});
    content.push_back(Text(label).font(Font::system(11, Font::Weight::medium)).lineLimit(1));
    content.push_back(
        Text(QString::number(count)).font(Font::system(10, Font::Weight::semibold).monospacedDigit()).opacity(0.6));
    const Shape capsule = Capsule(Continuous);
    const View chip = HStack(5, VerticalAlignment::center, std::move(content))
                          .foregroundColor(ink)
                          .padding(Edge::leading, app ? 6 : 10)
                          .padding(Edge::trailing, 9)
                          .padding(Edge::vertical, 4)
                          .background(capsule.fill(selected ? Palette::notchInk : Color::white().opacity(0.4)))
                          .contentShape(capsule)
                          .fixedSize();
    return Button(chip, [filter, app] { filter.set(app); })
        .buttonStyle([](const ButtonStyleConfiguration& c) { return c.label; })
        .accessibilityLabel(label)
        .accessibilitySelected(selected);
}

View emptyState(const QString& query)
{
    const bool searching = !query.isEmpty();
    return VStack(6, HorizontalAlignment::center,
        {
            Image::system(searching ? QStringLiteral("magnifyingglass") : QStringLiteral("bell.slash"))
                .font(Font::system(20, Font::Weight::light))
                .foregroundColor(Palette::notchSecondary),
            Text(searching ? QStringLiteral("No notification mentions “") + query + QStringLiteral("”")
                           : QStringLiteral(
                               "Notifications that pop up on your screen are kept here, so you can find them later."))
                .font(Typography::caption())
                .foregroundColor(Palette::notchSecondary),
        })
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity});
}

} // namespace

qint64 NotificationsTab::total(const QList<AppCount>& counts)
{
    qint64 sum = 0;
    for (const AppCount& count : counts)
        sum += count.count;
    return sum;
}

QString NotificationsTab::subtitle(const QList<AppCount>& counts, bool yesterday)
{
    const qint64 all = total(counts);
    if (all == 0)
        return QStringLiteral("None ") + (yesterday ? QStringLiteral("yesterday") : QStringLiteral("yet today"));
    return QString::number(all) + QStringLiteral(" from ") + QString::number(counts.size()) + QStringLiteral(" app")
        + (counts.size() == 1 ? QString() : QStringLiteral("s"));
}

QString NotificationsTab::chipLabel(const QString& appName)
{
    return Graphemes::prefix(appName, 16);
}

View NotificationsTab::body() const
{
    AppModel& app = model;
    const auto showYesterday = state(false);
    const auto appFilter = state(std::optional<QString>());
    const auto query = state(QString());
    const auto searchFocused = state(false);
    const auto confirmingClear = state(false);

    // The day as last read, and what it was read for.
    const auto shown = state(std::optional<std::pair<QString, NotificationDay>>());

    if (AppIconStore* icons = environmentValue<AppIconStoreKey>())
        icons->fetched().get();
    const AppSettings settings = app.settings.get();
    const bool yesterday = showYesterday.get();
    const Calendar calendar = app.clock().calendar();
    const LocalDay today = app.today.get();
    const LocalDay day = yesterday ? today.adding(-1, calendar) : today;
    const std::optional<QString> chosen = appFilter.get();
    const QString typed = query.get();
    // Any stored, deleted, excluded or cleared notification moves the version and reads the day again.
    const QString readFor = day.key() + u'\n' + QString::number(app.notificationsVersion.get()) + u'\n'
        + (chosen ? u'+' + *chosen : QString()) + u'\n' + typed;
    const std::optional<NotificationDay> read
        = shown.get() ? std::optional(shown.get()->second) : std::optional<NotificationDay>();
    const bool current = shown.get() && shown.get()->first == readFor;
    const QList<AppCount> counts = read ? read->counts : QList<AppCount>();
    const std::optional<QString> filter = read ? read->filter : std::nullopt;
    const QList<NotificationRecord> records = read ? read->records : QList<NotificationRecord>();
    const QList<NotificationSection> sections = read
        ? NotificationSections::split(records, read->day == today, app.clock().now(), calendar)
        : QList<NotificationSection>();

    const View searchField
        = HStack(6, VerticalAlignment::center,
            {
                Image::system(QStringLiteral("magnifyingglass"))
                    .font(Font::system(11, Font::Weight::medium))
                    .foregroundColor(Palette::notchSecondary),
                TextField(QStringLiteral("Search"), query.binding())
                    .textFieldStyle(TextFieldStyle::plain)
                    .font(Typography::caption())
                    .foregroundColor(Palette::notchInk)
                    .focused(searchFocused.binding())
                    .onKeyPress(Qt::Key_Escape,
                        [query] {
                            query.set(QString());
                            return KeyPressResult::handled;
                        }),
                typed.isEmpty() ? EmptyView()
                                : Button(Image::system(QStringLiteral("xmark.circle.fill"))
                                             .font(Font::system(11))
                                             .foregroundColor(Palette::notchSecondary),
                                    [query] { query.set(QString()); })
                                      .buttonStyle([](const ButtonStyleConfiguration& c) { return c.label; })
                                      .accessibilityLabel(QStringLiteral("Clear search")),
            })
              .padding(Edge::horizontal, 10)
              .frame(170, 28)
              .background(RoundedRectangle(8, Continuous).fill(Color::white().opacity(searchFocused.get() ? 0.6 : 0.4)))
              .onTapGesture([searchFocused] { searchFocused.set(true); });

    const std::vector<MenuItem> menu {
        MenuItem {settings.notificationHistoryEnabled ? QStringLiteral("Pause keeping notifications")
                                                      : QStringLiteral("Resume keeping notifications"),
            [&app] {
                app.updateSettings(
                    [](AppSettings& s) { s.notificationHistoryEnabled = !s.notificationHistoryEnabled; });
            }},
        MenuItem {settings.notificationIconLookups ? QStringLiteral("Stop looking up app icons on the App Store")
                                                   : QStringLiteral("Show missing app icons (App Store)"),
            [&app] {
                app.updateSettings([](AppSettings& s) { s.notificationIconLookups = !s.notificationIconLookups; });
            }},
        MenuItem::divider(),
        MenuItem {QStringLiteral("Clear all history"), [confirmingClear] { confirmingClear.set(true); },
            ButtonRole::destructive},
    };

    const View header = HStack(8, VerticalAlignment::center,
        {
            VStack(0, HorizontalAlignment::leading,
                {
                    Text(QStringLiteral("Notifications"))
                        .font(Typography::callout().withWeight(Font::Weight::semibold))
                        .foregroundColor(Palette::notchInk),
                    Text(read ? subtitle(counts, read->day != today) : QString())
                        .font(Font::system(11))
                        .foregroundColor(Palette::notchSecondary)
                        .lineLimit(1),
                })
                .layoutPriority(1),
            Spacer(8),
            searchField,
            View(SegmentedPill<bool> {{{false, QStringLiteral("Today")}, {true, QStringLiteral("Yesterday")}},
                     Binding<bool>([showYesterday] { return showYesterday.get(); },
                         [showYesterday, appFilter](const bool& value) {
                             if (value != showYesterday.get())
                                 appFilter.set(std::nullopt);
                             showYesterday.set(value);
                         })})
                .fixedSize(),
            Menu(Image::system(QStringLiteral("ellipsis"))
                     .font(Font::system(12, Font::Weight::semibold))
                     .foregroundColor(Palette::notchInk)
                     .frame(26, 26),
                menu)
                .accessibilityLabel(QStringLiteral("Notification options"))
                .fixedSize(),
        });

    View chips = EmptyView();
    if (counts.size() >= 2) {
        ViewList row {
            filterChip(std::nullopt, QStringLiteral("All"), total(counts), std::nullopt, appFilter.binding(), !filter)};
        for (const AppCount& count : counts)
            row.push_back(filterChip(count.appName, chipLabel(count.appName), count.count, count.bundlePath,
                appFilter.binding(), filter == count.appName));
        chips
            = ScrollView(Axis::horizontal, HStack(5, VerticalAlignment::center, std::move(row))).fixedSize(false, true);
    }

    View content = EmptyView();
    if (!read) {
        // Nothing read yet: no "none yet" before the first read is in.
    } else if (records.isEmpty()) {
        content = emptyState(typed);
    } else {
        content = ScrollView(LazyVStack(5, HorizontalAlignment::leading,
            lazyRows(
                lines(sections), [](const Line& line) { return line.id; },
                [&app](const Line& line) {
                    if (line.record)
                        return View(NotificationRow {*line.record, app});
                    return Text(line.title)
                        .font(Font::system(10, Font::Weight::semibold))
                        .foregroundColor(Palette::notchSecondary)
                        .padding(Edge::top, 3)
                        .padding(Edge::leading, 2);
                })));
    }

    const View card = TintCard {Tint::notifications, 12,
        VStack(9, HorizontalAlignment::leading,
            {
                header,
                NotificationNotice {app, counts},
                chips,
                content,
            })}
                          .body();
    // A chosen application whose notifications are all gone (excluded, cleared) stops filtering.
    const bool staleFilter = current && chosen.has_value() && !filter.has_value();
    AppModel* reader = &app;
    const View reading = card.task(readFor, [reader, shown, readFor, day, chosen, typed](const Task& task) {
        reader->readNotifications(day, chosen, typed, [shown, readFor, task](const NotificationDay& in) {
            if (!task.isCancelled())
                shown.set(std::pair(readFor, in));
        });
    });
    return confirmationDialog(reading.onChange<bool>(staleFilter,
                                  [appFilter](const bool&, const bool& stale) {
                                      if (stale)
                                          appFilter.set(std::nullopt);
                                  }),
        QStringLiteral("Clear all notification history?"), confirmingClear.binding(),
        {
            {QStringLiteral("Clear All"), [&app] { app.clearNotifications(); }, ButtonRole::destructive},
            {QStringLiteral("Cancel"), {}, ButtonRole::cancel},
        },
        QStringLiteral("Every kept notification, of every day, is deleted."));
}

} // namespace ostrel
