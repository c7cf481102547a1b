#include "Ostrel/Features/Notch/PeekCard.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Components/IconBadge.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "Ostrel/Features/Notch/BreakNudge.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Ostrel/Features/Notch/ShelfThumbnail.h"
#include "Ostrel/Features/Overview/RecapCard.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/PlatformServices.h"
#include "Platform/Workspace.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/ContentTransition.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace ostrel {

using namespace viewkit;

namespace {

// A title or subtitle wraps unless cut to `lines` (0: no limit).
View title(const QString& text, int lines = 0, Font::Weight weight = Font::Weight::semibold)
{
    return Text(text)
        .font(Typography::callout().withWeight(weight))
        .foregroundColor(Palette::notchInk)
        .lineLimit(lines);
}

View subtitle(const QString& text, int lines = 0)
{
    return Text(text).font(Typography::caption()).foregroundColor(Palette::notchSecondary).lineLimit(lines);
}

// Picture, the title over the subtitle, then the buttons at the trailing edge.
View row(View picture, View heading, View detail, ViewList buttons)
{
    ViewList children {std::move(picture),
        VStack(HorizontalAlignment::leading, 2, {std::move(heading), std::move(detail)}), Spacer(8)};
    for (View& button : buttons)
        children.push_back(std::move(button));
    return HStack(12, std::move(children));
}

View symbol(const QString& name, double size, Color colour)
{
    return Image::system(name).font(Font::system(size)).foregroundColor(colour);
}

Color accent()
{
    return color(environmentValue<AccentColorKey>());
}

} // namespace

std::pair<QString, QString> PeekCard::shelfText(ShelfKind kind, bool copyScreenshots)
{
    const QString keep = QStringLiteral("Drag it anywhere \u2014 it won't get lost.");
    const QString copied = QStringLiteral("Copied \u00B7 Ctrl+V to paste");
    switch (kind) {
    case ShelfKind::voice: return {QStringLiteral("Voice note saved to your shelf"), keep};
    case ShelfKind::recording: return {QStringLiteral("Recording saved to your shelf"), keep};
    case ShelfKind::screenshot:
        if (copyScreenshots)
            return {copied, QStringLiteral("Also on your shelf. Drag it anywhere.")};
        return {QStringLiteral("Screenshot saved to your shelf"), keep};
    case ShelfKind::file:
        // The only file announced here is the shared recap picture, which is always copied as
        // well as kept on the shelf.
        return {copied, keep};
    }
    return {};
}

QString PeekCard::storageText(const Peek::StorageChecked& checked)
{
    const QLocale locale;
    QString text = ByteCountText::file(std::max<qint64>(checked.free, 0), locale) + QStringLiteral(" free");
    if (checked.biggest)
        text += QStringLiteral(" \u00B7 ") + *checked.biggest + QStringLiteral(" is biggest (")
            + ByteCountText::file(std::max<qint64>(checked.biggestBytes, 0), locale) + QStringLiteral(")");
    return text;
}

View PeekCard::shelf(const ShelfItem& item) const
{
    const auto [heading, detail] = shelfText(item.kind, model.settings().copyScreenshots);
    AppModel& m = model;
    NotchController& notch = controller;
    const QString file = item.filePath;
    const View copy = pillButton(QStringLiteral("Copy"), QStringLiteral("doc.on.doc"), true, [&m, file] {
        // A file that went missing is reported, not announced as copied.
        if (ClipboardWriter::write(m.platform().pasteboard(), file))
            m.peek = Peek {Peek::Copied {ClipboardKind::file}};
        else
            m.peek = Peek {Peek::Message {QStringLiteral("Couldn't copy the file."), Peek::Message::warningSymbol}};
    });
    const View toShelf = pillButton(
        QStringLiteral("Shelf"), QStringLiteral("tray.full"), false, [&notch] { notch.open(NotchTab::shelf); });
    return HStack(14,
        {
            View(ShelfThumbnail {item, controller}).frame(96, 62),
            VStack(HorizontalAlignment::leading, 6,
                {title(heading, 0, Font::Weight::medium), subtitle(detail), HStack(6, {copy, toShelf})}),
            Spacer(0),
        });
}

View PeekCard::timer(const QString& label) const
{
    AppModel& m = model;
    NotchController& notch = controller;
    return row(symbol(QStringLiteral("bell.badge.fill"), 18, Tint::storage)
                   .symbolEffect(SymbolEffect::bounce, QVariant(label)),
        title(QStringLiteral("Time's up")), subtitle(label),
        {
            pillButton(QStringLiteral("+5 min"), QStringLiteral("plus"), true,
                [&m, &notch] {
                    m.extendTimer(5);
                    notch.dismissPeek();
                }),
            pillButton(QStringLiteral("Done"), QStringLiteral("checkmark"), false, [&notch] { notch.dismissPeek(); }),
        });
}

View PeekCard::storage(const Peek::StorageChecked& checked) const
{
    AppModel& m = model;
    NotchController& notch = controller;
    const View badge = checked.low ? View(IconBadge {QStringLiteral("exclamationmark.triangle.fill"), Tint::today, 30})
                                   : View(IconBadge {QStringLiteral("internaldrive"), Tint::storage, 30});
    return row(badge, title(checked.low ? QStringLiteral("Running low on space") : QStringLiteral("Storage checked")),
        subtitle(storageText(checked), 1),
        {pillButton(QStringLiteral("Details"), QStringLiteral("info.circle"), false, [&m, &notch] {
            m.systemMode = SystemMode::storage;
            notch.open(NotchTab::system);
        })});
}

View PeekCard::memory(const AppMemory& app) const
{
    AppModel& m = model;
    NotchController& notch = controller;
    const QString size = ByteCountText::memory(
        qint64(std::min<quint64>(app.bytes, quint64(std::numeric_limits<qint64>::max()))), QLocale());
    const View icon = View(AppIcons::icon(model.platform().workspace(), app.bundlePath).resizable()).frame(28, 28);
    ViewList buttons;
    if (model.canQuit(app)) {
        buttons.push_back(pillButton(QStringLiteral("Quit"), QStringLiteral("power"), true, [&m, &notch, app] {
            m.quit(app);
            notch.dismissPeek();
        }));
    }
    buttons.push_back(pillButton(QStringLiteral("Details"), QStringLiteral("info.circle"), false, [&m, &notch] {
        m.systemMode = SystemMode::memory;
        notch.open(NotchTab::system);
    }));
    return row(icon, title(app.name + QStringLiteral(" is using ") + size, 1),
        subtitle(QStringLiteral("That's a big share of your memory.")), std::move(buttons));
}

View PeekCard::meeting(const QString& app) const
{
    AppModel& m = model;
    NotchController& notch = controller;
    return row(symbol(QStringLiteral("waveform.badge.mic"), 20, accent()),
        title(QStringLiteral("In a ") + app + QStringLiteral(" call?"), 1),
        subtitle(QStringLiteral("Tavrin can take notes. Let others know first.")),
        {
            pillButton(QStringLiteral("Take notes"), QStringLiteral("record.circle"), true,
                [&m, &notch, app] {
                    notch.dismissPeek();
                    m.startMeetingNotes.untracked()(app);
                }),
            pillButton(QStringLiteral("Not now"), QStringLiteral("xmark"), false, [&notch] { notch.dismissPeek(); }),
        });
}

View PeekCard::notes(const QUrl& notes) const
{
    platform::Workspace& workspace = model.platform().workspace();
    NotchController& notch = controller;
    return row(symbol(QStringLiteral("doc.text.fill"), 20, accent()), title(QStringLiteral("Meeting notes ready")),
        subtitle(QFileInfo(notes.fileName()).completeBaseName(), 1),
        {
            pillButton(QStringLiteral("Open"), QStringLiteral("arrow.up.forward.app"), true,
                [&workspace, &notch, notes] {
                    workspace.open(notes);
                    notch.dismissPeek();
                }),
            pillButton(QStringLiteral("Show"), QStringLiteral("folder"), false,
                [&workspace, &notch, notes] {
                    workspace.revealInFileManager(notes.toLocalFile());
                    notch.dismissPeek();
                }),
        });
}

View PeekCard::recap() const
{
    const std::optional<RewindSummary> summary = model.rewindSummary();
    if (!summary)
        return EmptyView();
    AppModel& m = model;
    NotchController& notch = controller;
    const DayStats stats = model.dayStats();
    const RecapCard card {*summary, double(stats.longestStretchSeconds), stats.firstStart, model.dayHours(), false,
        model.clock().now(), model.clock().calendar()};
    return VStack(HorizontalAlignment::leading, 10,
        {
            View(card),
            HStack(6,
                {
                    pillButton(QStringLiteral("Share card"), QStringLiteral("square.and.arrow.up"), true,
                        [&m] { m.shareRecap(); })
                        .help(QStringLiteral("Copies a recap image and puts it on your Shelf")),
                    pillButton(QStringLiteral("Open Rewind"), QStringLiteral("square.grid.2x2"), false,
                        [&notch] { notch.open(NotchTab::rewind); }),
                    Spacer(8),
                    pillButton(
                        QStringLiteral("Done"), QStringLiteral("checkmark"), false, [&notch] { notch.dismissPeek(); }),
                }),
        });
}

View PeekCard::body() const
{
    return std::visit(
        [this](const auto& kind) -> View {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, Peek::ShelfAdded>)
                return shelf(kind.item);
            else if constexpr (std::is_same_v<Kind, Peek::TimerDone>)
                return timer(kind.label);
            else if constexpr (std::is_same_v<Kind, Peek::StorageChecked>)
                return storage(kind);
            else if constexpr (std::is_same_v<Kind, Peek::MemoryHeavy>)
                return memory(kind.app);
            else if constexpr (std::is_same_v<Kind, Peek::MeetingSuggestion>)
                return meeting(kind.appName);
            else if constexpr (std::is_same_v<Kind, Peek::MeetingNotesReady>)
                return notes(kind.notes);
            else if constexpr (std::is_same_v<Kind, Peek::DailyRecap>)
                return recap();
            else
                return EmptyView();
        },
        peek.kind);
}

} // namespace ostrel
