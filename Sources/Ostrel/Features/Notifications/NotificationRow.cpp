#include "Ostrel/Features/Notifications/NotificationRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/AppIconTile.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/Features/Notch/NotchIconButton.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Image.h"
#include "ViewKit/Menu.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QTimer>

namespace ostrel {

using namespace viewkit;

namespace {

void copy(AppModel& model, const QString& text)
{
    // Like any copy, it goes into the clipboard history.
    model.platform().pasteboard().write(platform::PasteboardItem {.text = text}, false);
}

} // namespace

QString NotificationRow::copyText(const NotificationRecord& record)
{
    QStringList parts;
    for (const std::optional<QString>& text : {record.title, record.subtitle, record.body}) {
        if (text)
            parts.append(*text);
    }
    return parts.join(u'\n');
}

std::optional<QString> NotificationRow::launchablePath(const AppModel& model, const NotificationRecord& record)
{
    if (!record.bundlePath)
        return std::nullopt;
    for (const platform::InstalledApplication& installed : model.platform().workspace().installedApplications()) {
        if (installed.path == *record.bundlePath)
            return installed.path;
    }
    return std::nullopt;
}

bool NotificationRow::open(AppModel& model, const NotificationRecord& record)
{
    const std::optional<QString> path = launchablePath(model, record);
    return path && model.platform().workspace().open(QUrl::fromLocalFile(*path));
}

View NotificationRow::body() const
{
    const auto hovering = state(false);
    const auto copied = state(false);
    AppModel& app = model;
    const NotificationRecord entry = item;
    const bool hovered = hovering.get();
    const Font headerFont = Font::system(10.5, Font::Weight::medium);

    View trailing = EmptyView();
    if (hovered) {
        trailing = HStack(4,
            {
                NotchIconButton {QStringLiteral("doc.on.doc"), QStringLiteral("Copy text"),
                    [&app, entry] { copy(app, copyText(entry)); }},
                Menu(Image::system(QStringLiteral("ellipsis"))
                         .font(Font::system(10, Font::Weight::medium))
                         .foregroundColor(Palette::notchInk)
                         .frame(22, 22)
                         .background(RoundedRectangle(5, Continuous).fill(Palette::notchChip)),
                    {
                        MenuItem {QStringLiteral("Delete this notification"),
                            [&app, entry] { app.deleteNotification(entry); }},
                        MenuItem {QStringLiteral("Don't keep notifications from ") + entry.appName,
                            [&app, entry] { app.excludeNotifications(entry.appName); }},
                    })
                    .accessibilityLabel(QStringLiteral("More")),
            });
    } else {
        trailing = Text(DateText::shortTime(entry.receivedAt, app.clock().calendar()))
                       .font(Font::system(10.5).monospacedDigit())
                       .foregroundColor(Palette::notchSecondary);
    }

    ViewList column {
        HStack(6, VerticalAlignment::center,
            {
                Text(entry.appName).font(headerFont).foregroundColor(Palette::notchSecondary).lineLimit(1),
                Spacer(6),
                trailing,
            })
            .frame(std::nullopt, 16),
    };
    if (entry.title)
        column.push_back(Text(*entry.title)
                             .font(Font::system(12.5, Font::Weight::semibold))
                             .foregroundColor(Palette::notchInk)
                             .lineLimit(1));
    if (entry.subtitle)
        column.push_back(Text(*entry.subtitle)
                             .font(Font::system(12, Font::Weight::medium))
                             .foregroundColor(Palette::notchInk.opacity(0.85))
                             .lineLimit(1));
    if (entry.body)
        column.push_back(Text(*entry.body)
                             .font(Font::system(12))
                             .foregroundColor(Palette::notchInk.opacity(0.72))
                             .lineLimit(hovered ? 6 : 2));
    if (const std::optional<QString> code = entry.code()) {
        const View label = copied.get() ? symbolLabel(QStringLiteral("Copied"), QStringLiteral("checkmark"))
                                        : symbolLabel(QStringLiteral("Copy code ") + *code, QStringLiteral("number"));
        column.push_back(Button(label,
            [&app, code = *code, copied] {
                copy(app, code);
                copied.set(true);
                QTimer::singleShot(1200, [copied] { copied.set(false); });
            })
                             .buttonStyle(NotchPill {true, false})
                             .padding(Edge::top, 3));
    }

    const bool launchable = launchablePath(app, entry).has_value();
    const double fill = hovered ? 0.55 : 0.38;
    return HStack(10, VerticalAlignment::top,
        {
            AppIconTile {entry.appName, entry.bundlePath, 30},
            VStack(1, HorizontalAlignment::leading, std::move(column))
                .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading}),
        })
        .accessibilityElement(AccessibilityChildren::combine)
        .padding(Edge::horizontal, 10)
        .padding(Edge::vertical, 8)
        .background(RoundedRectangle(14, Continuous).fill(Color::white().opacity(fill)))
        .contentShape(RoundedRectangle(14, Continuous))
        .onHover([hovering](bool inside) { hovering.set(inside); })
        .onTapGesture([&app, entry] { open(app, entry); })
        .help(launchable ? QStringLiteral("Click to open ") + entry.appName : QString());
}

} // namespace ostrel
