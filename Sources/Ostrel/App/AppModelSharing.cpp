// Sharing the day's recap as a picture.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/Features/Overview/RecapCard.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/ViewHost.h"

#include <QBuffer>
#include <QFile>

namespace ostrel {

QByteArray AppModel::recapPicture()
{
    refreshRewind();
    const std::optional<RewindSummary>& summary = rewindSummary.untracked();
    // A day without work yet is shared as the card shows it.
    if (!summary)
        return {};
    const DayStats& stats = dayStats.untracked();
    const RecapCard card {*summary, double(stats.longestStretchSeconds), stats.firstStart, dayHours(), true,
        m_clock.now(), m_clock.calendar()};
    const QImage image = viewkit::render(viewkit::View(card).environment<AppIconStoreKey>(m_icons.get()),
        viewkit::RenderOptions {QSizeF(RecapCard::shareWidth, 0), 2, viewkit::ColorScheme::dark})
                             .image;
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

void AppModel::shareRecap()
{
    const QString failed = QStringLiteral("Couldn't create the recap image.");
    const QByteArray png = recapPicture();
    if (png.isEmpty()) {
        peek = Peek {Peek::Message {failed, Peek::Message::warningSymbol}};
        return;
    }
    const QString name = QStringLiteral("My day \u2013 ") + today.untracked().key() + QStringLiteral(".png");
    QString path;
    try {
        path = m_shelf.newOwnedLocation(name);
    } catch (const std::exception&) {
        peek = Peek {Peek::Message {failed, Peek::Message::warningSymbol}};
        return;
    }
    std::optional<ShelfItem> item;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.flush()) {
        file.close();
        try {
            item = m_shelf.addOwned(path, ShelfKind::file, m_clock.now(), settings.untracked().shelfLimit);
        } catch (const std::exception& error) {
            qWarning("Keeping the recap on the shelf failed: %s", error.what());
        }
    }
    if (!item) {
        peek = Peek {Peek::Message {failed, Peek::Message::warningSymbol}};
        return;
    }
    shelfItems = readLoggingFailure("Reading the shelf", shelfItems.untracked(), [&] { return m_shelf.items(); });
    // The file for file managers and the picture itself for image editors and chats.
    ClipboardWriter::write(m_platform.pasteboard(), path);
    peek = Peek {Peek::ShelfAdded {*item}};
}

} // namespace ostrel
