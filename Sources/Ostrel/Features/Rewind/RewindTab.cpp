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
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <algorithm>
#include <variant>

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
    return VStack(8, HorizontalAlignment::leading, std::move(rows)).onAppear([&m] { m.refreshRewind(); });
}

QList<AppSlice> RewindTab::breakdown() const
{
    const std::optional<WorkTracker::Session>& current = model.tracker.get().current();
    if (!current)
        return {};
    return model.breakdown(current->startedAt, model.clock().now());
}

View RewindTab::sinceBreak() const
{
    const std::optional<WorkTracker::Session>& current = model.tracker.get().current();
    const bool working = current.has_value();
    const QList<AppSlice> apps = breakdown().mid(0, 3);

    ViewList content {
        SummaryTile::number(compactDuration(working ? current->activeSeconds : model.idleSeconds.get()), 26),
        Text(RewindText::sentence(working, apps, model.dayStats.get().segments))
            .font(Font::system(11))
            .foregroundColor(Palette::notchSecondary)
            .lineLimit(1),
    };
    if (!apps.isEmpty()) {
        QList<double> seconds;
        for (const AppSlice& app : apps)
            seconds.append(app.seconds);
        content.push_back(GeometryReader([seconds](const GeometryProxy& proxy) {
            static const std::array colours {Tint::apps, Tint::memory, Tint::today};
            const QList<double> widths
                = RewindText::capsuleWidths(seconds, proxy.size.width(), capsuleGap, capsuleMinimum);
            ViewList capsules;
            for (qsizetype i = 0; i < widths.size(); ++i)
                capsules.push_back(Capsule(RoundedCornerStyle::continuous)
                                       .fill(colours.at(std::size_t(i)))
                                       .frame(widths.at(i), std::nullopt));
            return HStack(capsuleGap, std::move(capsules))
                .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading});
        })
                              .frame(std::nullopt, 5)
                              .padding(Edge::top, 3));
    }
    return SummaryTile {working ? QStringLiteral("Since your last break") : QStringLiteral("You're on a break"),
        working ? QStringLiteral("timer") : QStringLiteral("figure.walk"), Tint::today, opens(model, NotchTab::today),
        VStack(4, HorizontalAlignment::leading, std::move(content))};
}

View RewindTab::worked() const
{
    const DayStats stats = model.dayStats.get();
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
                            SummaryTile::number(compactDuration(double(stats.totalActiveSeconds)), 22),
                            SummaryTile::note(stats.firstStart ? QStringLiteral("since ")
                                        + DateText::shortTime(*stats.firstStart, model.clock().calendar())
                                                               : QStringLiteral("not started")),
                        })})
        .overlay(share.accessibilityLabel(QStringLiteral("Share your day")), Alignment::topTrailing);
}

View RewindTab::breaks() const
{
    const DayStats stats = model.dayStats.get();
    const std::optional<double> last = stats.lastBreakSeconds();
    return SummaryTile {QStringLiteral("Breaks"), QStringLiteral("cup.and.saucer.fill"), Tint::shelf,
        opens(model, NotchTab::today),
        VStack(4, HorizontalAlignment::leading,
            {
                SummaryTile::number(QString::number(stats.breaks), 22),
                SummaryTile::note(last ? QStringLiteral("last ") + compactDuration(*last) : QStringLiteral("none yet")),
            })};
}

View RewindTab::topApps() const
{
    const QList<AppUsageRecord>& usage = model.usage.get();
    const platform::Workspace& workspace = model.platform().workspace();
    ViewList rows;
    if (usage.isEmpty())
        rows.push_back(SummaryTile::note(QStringLiteral("None yet")));
    for (const AppUsageRecord& record : usage.mid(0, 3)) {
        rows.push_back(HStack(5,
            {
                AppIcons::icon(workspace, record.bundlePath).resizable().frame(13, 13),
                Text(record.name).font(Font::system(11)).foregroundColor(Palette::notchInk).lineLimit(1),
                Spacer(2),
                Text(compactDuration(double(record.foregroundSeconds)))
                    .font(Font::system(10).monospacedDigit())
                    .foregroundColor(Palette::notchSecondary),
            })
                           .id(record.id()));
    }
    return SummaryTile {QStringLiteral("Top apps"), QStringLiteral("app.badge"), Tint::apps,
        opens(model, NotchTab::apps), VStack(4, HorizontalAlignment::leading, std::move(rows))};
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

// One line of the memory tile as it shows: its text, or its dots.
struct RewindTab::MemoryLine {
    std::variant<QString, DotMeter> shown;
    bool figure = false;

    bool operator==(const MemoryLine& other) const = default;

    View body() const
    {
        if (const auto* meter = std::get_if<DotMeter>(&shown))
            return *meter;
        const QString& text = std::get<QString>(shown);
        if (!figure)
            return SummaryTile::note(text);
        return Text(text)
            .font(Font::system(14, Font::Weight::medium).monospacedDigit())
            .foregroundColor(Palette::notchInk)
            .lineLimit(1)
            .minimumScaleFactor(0.8);
    }
};

// A line of the memory tile reading its own figures, so that a sample redraws only the lines it
// changed: each a strip the painter fills at once, not the whole card under them.
struct RewindTab::MemoryReading {
    AppModel& model;
    MemoryLine (*read)(AppModel&);

    View body() const { return read(model); }
};

// The memory tile, the same card for as long as the sampler lists applications or lists none.
struct RewindTab::MemoryTile {
    AppModel& model;
    bool listsApps;

    bool operator==(const MemoryTile& other) const { return &model == &other.model && listsApps == other.listsApps; }

    View body() const
    {
        const auto usage = [](AppModel& m) {
            const SystemMemory machine = m.systemMemory.get();
            const QLocale locale = m.clock().calendar().locale();
            return MemoryLine {machine.usedBytes == 0 ? QStringLiteral("Measuring…")
                                                      : ByteCountText::memory(qint64(machine.usedBytes), locale)
                        + QStringLiteral(" of ") + ByteCountText::memory(qint64(machine.totalBytes), locale),
                true};
        };
        const auto meter = [](AppModel& m) {
            const SystemMemory machine = m.systemMemory.get();
            const double fraction = double(machine.usedBytes) / std::max(double(machine.totalBytes), 1.0);
            return MemoryLine {
                DotMeter {.fraction = fraction, .tint = Tint::memory, .count = 16, .dot = 5, .gap = 2.5}};
        };
        const auto largest = [](AppModel& m) {
            const std::vector<AppMemory>& apps = m.memory.get();
            const QString text = apps.empty() ? QString()
                                              : apps.front().name + QLatin1Char(' ')
                    + ByteCountText::memory(qint64(apps.front().bytes), m.clock().calendar().locale());
            return MemoryLine {text};
        };
        ViewList content {MemoryReading {model, usage}, MemoryReading {model, meter}};
        if (listsApps)
            content.push_back(MemoryReading {model, largest});
        AppModel& m = model;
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
    const std::optional<RewindSummary>& summary = model.rewindSummary.get();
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
                SummaryTile::note(
                    QString::number(summary ? summary->screenshots : 0) + QStringLiteral(" today · drag to use")),
            })};
}

View RewindTab::clipboard() const
{
    const std::optional<RewindSummary>& summary = model.rewindSummary.get();
    return SummaryTile {QStringLiteral("Clipboard"), QStringLiteral("doc.on.clipboard"), Tint::clipboard,
        opens(model, NotchTab::clipboard),
        VStack(4, HorizontalAlignment::leading,
            {
                Text(RewindText::clipboardLine(RewindText::latest(model.clipboardItems.get())))
                    .font(Font::system(12, Font::Weight::medium))
                    .foregroundColor(Palette::notchInk)
                    .lineLimit(2)
                    .fixedSize(false, true),
                SummaryTile::note(QString::number(summary ? summary->copies : 0) + QStringLiteral(" copied today")),
            })};
}

View RewindTab::notifications() const
{
    // Read so that a newly captured notification renders the tile again.
    model.notificationsVersion.get();
    const QList<NotificationRecord> today = model.notifications(model.today.get(), std::nullopt, QString());
    View latest = SummaryTile::note(QStringLiteral("today"));
    if (!today.isEmpty()) {
        const NotificationRecord& record = today.first();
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
