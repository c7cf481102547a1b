#include "Ostrel/Features/Rewind/RewindTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/ShelfThumbnail.h"
#include "Ostrel/Features/Rewind/GettingStarted.h"
#include "Ostrel/Features/Rewind/RewindText.h"
#include "Ostrel/Features/Rewind/SummaryTile.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/DateText.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Image.h"
#include "ViewKit/Menu.h"
#include "ViewKit/Reading.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <algorithm>
#include <array>

namespace ostrel {

using namespace viewkit;

namespace {

// A tile's action: switches the panel to `tab`.
std::function<void()> opens(AppModel& model, NotchTab tab)
{
    return [&model, tab] { model.tab = tab; };
}

} // namespace

// One tile as a body of its own, so that what a tick changes rebuilds only the tiles that show it.
struct RewindTab::Tile {
    RewindTab tab;
    View (RewindTab::*build)() const;

    View body() const { return (tab.*build)(); }
};

View RewindTab::body() const
{
    ViewList rows;
    // Read tracked (tourVisible() does not), so that a recorded step or the close renders the tab again.
    model.settings.get();
    if (model.tourVisible()) {
        NotchController& notch = controller;
        rows.push_back(GettingStarted {model, [&notch] { notch.openClipboardPicker(); }});
    }
    const auto tile = [this](View (RewindTab::*build)() const, std::optional<double> width = std::nullopt) {
        const View view = Tile {*this, build};
        return width ? view.frame(*width, std::nullopt) : view;
    };
    rows.push_back(HStack(8,
        {
            tile(&RewindTab::sinceBreak, sinceBreakWidth),
            tile(&RewindTab::worked, workedWidth),
            tile(&RewindTab::breaks, breaksWidth),
            tile(&RewindTab::topApps),
            tile(&RewindTab::scripts, scriptsWidth),
        }));
    rows.push_back(HStack(8,
        {
            tile(&RewindTab::memory, memoryWidth),
            tile(&RewindTab::screenshots, screenshotsWidth),
            tile(&RewindTab::clipboard, clipboardWidth),
            tile(&RewindTab::notifications),
        }));
    AppModel& m = model;
    return VStack(8, HorizontalAlignment::leading, std::move(rows)).onAppear([&m] { m.loadRewind(); });
}

QList<AppSlice> RewindTab::breakdown() const
{
    const std::optional<WorkTracker::Session>& current = model.tracker.get().current();
    if (!current)
        return {};
    return model.breakdown(current->startedAt, model.clock().now());
}

namespace {

// The looks of the lines that read their own figures (see viewkit::Reading), so that a tick or a
// sample redraws only the lines it changed: each a strip the painter fills at once, not the card.
View largeNumber(const QString& text)
{
    return SummaryTile::number(text, 26);
}

View number(const QString& text)
{
    return SummaryTile::number(text, 22);
}

View note(const QString& text)
{
    return SummaryTile::note(text);
}

View sentence(const QString& text)
{
    return Text(text).font(Font::system(11)).foregroundColor(Palette::notchSecondary).lineLimit(1);
}

View memoryFigure(const QString& text)
{
    return Text(text)
        .font(Font::system(14, Font::Weight::medium).monospacedDigit())
        .foregroundColor(Palette::notchInk)
        .lineLimit(1)
        .minimumScaleFactor(0.8);
}

View dots(const DotMeter& meter)
{
    return meter;
}

View duration(const QString& text)
{
    return Text(text).font(Font::system(10).monospacedDigit()).foregroundColor(Palette::notchSecondary);
}

View copied(const QString& text)
{
    return Text(text)
        .font(Font::system(12, Font::Weight::medium))
        .foregroundColor(Palette::notchInk)
        .lineLimit(2)
        .fixedSize(false, true);
}

View capsules(const QList<double>& widths)
{
    static const std::array colours {Tint::apps, Tint::memory, Tint::today};
    ViewList shown;
    for (qsizetype i = 0; i < widths.size(); ++i)
        shown.push_back(
            Capsule(RoundedCornerStyle::continuous).fill(colours.at(std::size_t(i))).frame(widths.at(i), std::nullopt));
    return HStack(RewindTab::capsuleGap, std::move(shown))
        .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading});
}

} // namespace

// The since-break tile, the same card for as long as the user works or rests and whether the
// session has applications to show.
struct RewindTab::SinceBreakTile {
    RewindTab tab;
    bool working;
    bool usesApps;

    bool operator==(const SinceBreakTile&) const = default;

    View body() const
    {
        const RewindTab t = tab;
        ViewList content {
            Reading<QString> {[t] {
                                  const std::optional<WorkTracker::Session>& current = t.model.tracker.get().current();
                                  return compactDuration(current ? current->activeSeconds : t.model.idleSeconds.get());
                              },
                &largeNumber},
            Reading<QString> {[t] {
                                  return RewindText::sentence(t.model.tracker.get().current().has_value(),
                                      t.breakdown().mid(0, 3), t.model.dayStats.get().segments);
                              },
                &sentence},
        };
        if (usesApps) {
            content.push_back(GeometryReader([t](const GeometryProxy& proxy) {
                const double width = proxy.size.width();
                return View(Reading<QList<double>> {[t, width] {
                                                        QList<double> seconds;
                                                        for (const AppSlice& app : t.breakdown().mid(0, 3))
                                                            seconds.append(app.seconds);
                                                        return RewindText::capsuleWidths(
                                                            seconds, width, capsuleGap, capsuleMinimum);
                                                    },
                    &capsules});
            })
                                  .frame(std::nullopt, 5)
                                  .padding(Edge::top, 3));
        }
        return SummaryTile {working ? QStringLiteral("Since your last break") : QStringLiteral("You're on a break"),
            working ? QStringLiteral("timer") : QStringLiteral("figure.walk"), Tint::today,
            opens(tab.model, NotchTab::today), VStack(4, HorizontalAlignment::leading, std::move(content))};
    }
};

View RewindTab::sinceBreak() const
{
    return SinceBreakTile {*this, model.tracker.get().current().has_value(), !breakdown().isEmpty()};
}

View RewindTab::worked() const
{
    AppModel& m = model;
    const View share = Menu(Image::system(QStringLiteral("square.and.arrow.up"))
                                .font(Font::system(10, Font::Weight::medium))
                                .foregroundColor(Palette::notchSecondary)
                                .padding(9)
                                .help(QStringLiteral("Share your day")),
        {
            {QStringLiteral("Share as image"), [&m] { m.shareRecap(); }},
            {QStringLiteral("Copy as text"), [&m] { m.copyRecapText(); }},
        });
    return View(SummaryTile {QStringLiteral("Worked"), QStringLiteral("laptopcomputer"), Tint::memory,
                    opens(model, NotchTab::today),
                    VStack(4, HorizontalAlignment::leading,
                        {
                            Reading<QString> {
                                [&m] { return compactDuration(double(m.dayStats.get().totalActiveSeconds)); }, &number},
                            Reading<QString> {[&m] {
                                                  const std::optional<QDateTime> first = m.dayStats.get().firstStart;
                                                  return first ? QStringLiteral("since ")
                                                          + DateText::shortTime(*first, m.clock().calendar())
                                                               : QStringLiteral("not started");
                                              },
                                &note},
                        })})
        .overlay(share.accessibilityLabel(QStringLiteral("Share your day")), Alignment::topTrailing);
}

View RewindTab::breaks() const
{
    AppModel& m = model;
    return SummaryTile {QStringLiteral("Breaks"), QStringLiteral("cup.and.saucer.fill"), Tint::shelf,
        opens(model, NotchTab::today),
        VStack(4, HorizontalAlignment::leading,
            {
                Reading<QString> {[&m] { return QString::number(m.dayStats.get().breaks); }, &number},
                Reading<QString> {[&m] {
                                      const std::optional<double> last = m.dayStats.get().lastBreakSeconds();
                                      return last ? QStringLiteral("last ") + compactDuration(*last)
                                                  : QStringLiteral("none yet");
                                  },
                    &note},
            })};
}

// The top-apps tile, the same card for as long as the same applications lead in the same order;
// each row's time reads its own figure.
struct RewindTab::TopAppsTile {
    struct Row {
        QString id;
        QString name;
        std::optional<QString> bundlePath;
        bool operator==(const Row&) const = default;
    };

    RewindTab tab;
    QList<Row> rows;

    bool operator==(const TopAppsTile&) const = default;

    View body() const
    {
        const platform::Workspace& workspace = tab.model.platform().workspace();
        AppModel& m = tab.model;
        ViewList lines;
        if (rows.isEmpty())
            lines.push_back(SummaryTile::note(QStringLiteral("None yet")));
        for (const Row& row : rows) {
            lines.push_back(HStack(5,
                {
                    AppIcons::icon(workspace, row.bundlePath).resizable().frame(13, 13),
                    Text(row.name).font(Font::system(11)).foregroundColor(Palette::notchInk).lineLimit(1),
                    Spacer(2),
                    Reading<QString> {[&m, id = row.id] {
                                          for (const AppUsageRecord& record : m.usage.get())
                                              if (record.id() == id)
                                                  return compactDuration(double(record.foregroundSeconds));
                                          return QString();
                                      },
                        &duration},
                })
                                .id(row.id));
        }
        return SummaryTile {QStringLiteral("Top apps"), QStringLiteral("app.badge"), Tint::apps,
            opens(m, NotchTab::apps), VStack(4, HorizontalAlignment::leading, std::move(lines))};
    }
};

View RewindTab::topApps() const
{
    QList<TopAppsTile::Row> rows;
    for (const AppUsageRecord& record : model.usage.get().mid(0, 3))
        rows.append({record.id(), record.name, record.bundlePath});
    return TopAppsTile {*this, rows};
}

View RewindTab::scripts() const
{
    const QList<Script>& scripts = model.scripts.get();
    return SummaryTile {QStringLiteral("Scripts"), QStringLiteral("text.viewfinder"), Tint::scripts,
        opens(model, NotchTab::scripts),
        VStack(4, HorizontalAlignment::leading,
            {
                SummaryTile::number(QString::number(scripts.size()), 22),
                SummaryTile::note(scripts.isEmpty() ? QStringLiteral("Paste one") : scripts.first().title),
            })};
}

// The memory tile, the same card for as long as the sampler lists applications or lists none.
struct RewindTab::MemoryTile {
    AppModel& model;
    bool listsApps;

    bool operator==(const MemoryTile& other) const { return &model == &other.model && listsApps == other.listsApps; }

    View body() const
    {
        AppModel& m = model;
        ViewList content {
            Reading<QString> {[&m] {
                                  const SystemMemory machine = m.systemMemory.get();
                                  const QLocale locale = m.clock().calendar().locale();
                                  return machine.usedBytes == 0
                                      ? QStringLiteral("Measuring…")
                                      : ByteCountText::memory(qint64(machine.usedBytes), locale)
                                          + QStringLiteral(" of ")
                                          + ByteCountText::memory(qint64(machine.totalBytes), locale);
                              },
                &memoryFigure},
            Reading<DotMeter> {
                [&m] {
                    const SystemMemory machine = m.systemMemory.get();
                    const double fraction = double(machine.usedBytes) / std::max(double(machine.totalBytes), 1.0);
                    return DotMeter {.fraction = fraction, .tint = Tint::memory, .count = 16, .dot = 5, .gap = 2.5};
                },
                &dots},
        };
        if (listsApps) {
            content.push_back(Reading<QString> {[&m] {
                                                    const std::vector<AppMemory>& apps = m.memory.get();
                                                    return apps.empty() ? QString()
                                                                        : apps.front().name + QLatin1Char(' ')
                                                            + ByteCountText::memory(qint64(apps.front().bytes),
                                                                m.clock().calendar().locale());
                                                },
                &note});
        }
        return SummaryTile {QStringLiteral("Memory"), QStringLiteral("memorychip"), Tint::memory,
            [&m] {
                m.systemMode = SystemMode::memory;
                m.tab = NotchTab::system;
            },
            VStack(4, HorizontalAlignment::leading, std::move(content))};
    }
};

View RewindTab::memory() const
{
    return MemoryTile {model, !model.memory.get().empty()};
}

View RewindTab::screenshots() const
{
    const QList<ShelfItem> items = model.shelfItems.get().mid(0, 3);
    AppModel& m = model;
    View pictures = SummaryTile::note(QStringLiteral("Print Screen and it lands here"));
    if (!items.isEmpty()) {
        ViewList thumbnails;
        for (const ShelfItem& item : items)
            thumbnails.push_back(View(ShelfThumbnail {item, controller}).frame(54, 36).id(item.id));
        pictures = HStack(5, std::move(thumbnails));
    }
    return SummaryTile {QStringLiteral("Screenshots"), QStringLiteral("tray.full"), Tint::shelf,
        opens(model, NotchTab::shelf),
        VStack(4, HorizontalAlignment::leading,
            {
                pictures,
                Reading<QString> {[&m] {
                                      const std::optional<RewindSummary>& summary = m.rewindSummary.get();
                                      return QString::number(summary ? summary->screenshots : 0)
                                          + QStringLiteral(" today · drag to use");
                                  },
                    &note},
            })};
}

View RewindTab::clipboard() const
{
    AppModel& m = model;
    return SummaryTile {QStringLiteral("Clipboard"), QStringLiteral("doc.on.clipboard"), Tint::clipboard,
        opens(model, NotchTab::clipboard),
        VStack(4, HorizontalAlignment::leading,
            {
                Reading<QString> {
                    [&m] { return RewindText::clipboardLine(RewindText::latest(m.clipboardItems.get())); }, &copied},
                Reading<QString> {[&m] {
                                      const std::optional<RewindSummary>& summary = m.rewindSummary.get();
                                      return QString::number(summary ? summary->copies : 0)
                                          + QStringLiteral(" copied today");
                                  },
                    &note},
            })};
}

View RewindTab::notifications() const
{
    View latest = SummaryTile::note(QStringLiteral("today"));
    if (const std::optional<NotificationRecord>& newest = model.latestNotification.get()) {
        const NotificationRecord& record = *newest;
        latest = HStack(5,
            {
                AppIcons::icon(model.platform().workspace(), record.bundlePath).resizable().frame(12, 12),
                SummaryTile::note(record.title.value_or(record.appName)),
            });
    }
    return SummaryTile {QStringLiteral("Notifications"), QStringLiteral("bell"), Tint::notifications,
        opens(model, NotchTab::notifications),
        VStack(4, HorizontalAlignment::leading,
            {
                SummaryTile::number(QString::number(model.notificationsToday.get()), 22),
                latest,
            })};
}

} // namespace ostrel
