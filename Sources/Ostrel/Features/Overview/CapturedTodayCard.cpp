#include "Ostrel/Features/Overview/CapturedTodayCard.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Overview/DashboardData.h"
#include "Ostrel/Features/Overview/Thumbnail.h"
#include "OstrelCore/Support/CountText.h"
#include "ViewKit/Shape.h"

#include <QFileInfo>

#include <algorithm>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr int shownThumbnails = 3;
// The copy is shown on one line; a long one is cut rather than filling the card.
constexpr qsizetype copyPreview = 120;

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.size() > copyPreview ? text.left(copyPreview) + QStringLiteral("\u2026") : text;
}

View thumbnail(const ShelfItem& item, ThumbnailCache& pictures)
{
    return View(Thumbnail {item.filePath, pictures})
        .frame(46, 30)
        .clipShape(RoundedRectangle(6, Continuous))
        // A file that is gone is dragged as nothing.
        .onDrag([path = item.filePath] {
            return QFileInfo::exists(path) ? QList<QUrl> {QUrl::fromLocalFile(path)} : QList<QUrl> {};
        })
        .id(item.id);
}

} // namespace

View CapturedTodayCard::body() const
{
    AppModel* m = model;
    const auto open = [m](NotchTab tab) { return [m, tab] { m->openNotch(tab); }; };

    ViewList screenshotTrail;
    for (qsizetype i = 0; i < std::min<qsizetype>(shownThumbnails, data.screenshots.size()); ++i)
        screenshotTrail.push_back(thumbnail(data.screenshots[i], m->thumbnails()));
    screenshotTrail.push_back(PageButton {QStringLiteral("Shelf"), QStringLiteral("tray.full"), open(NotchTab::shelf)});

    std::optional<QString> lastCopy;
    if (const ClipboardItem* last = data.lastCopy())
        lastCopy = QStringLiteral("Last: ") + (last->text ? oneLine(*last->text) : QStringLiteral("an image"));

    return CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                SettingRow {QStringLiteral("camera.viewfinder"),
                    countText(data.screenshotsToday, QStringLiteral("screenshot"), QStringLiteral("screenshots")),
                    QStringLiteral("Kept on your shelf. Drag one anywhere."), HStack(6, std::move(screenshotTrail))},
                RowDivider {52},
                SettingRow {QStringLiteral("doc.on.clipboard"),
                    countText(data.copies.size(), QStringLiteral("copy"), QStringLiteral("copies")), lastCopy,
                    PageButton {
                        QStringLiteral("Clipboard"), QStringLiteral("doc.on.clipboard"), open(NotchTab::clipboard)}},
                RowDivider {52},
                SettingRow {QStringLiteral("bell"),
                    countText(data.notifications, QStringLiteral("notification"), QStringLiteral("notifications")),
                    QStringLiteral("Every banner, kept all day."),
                    PageButton {
                        QStringLiteral("Notifications"), QStringLiteral("bell"), open(NotchTab::notifications)}},
            })};
}

} // namespace ostrel
