// Sharing the day's recap as a picture.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/Features/Overview/RecapCard.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/PlatformServices.h"
#include "Platform/WhenReady.h"
#include "ViewKit/ViewHost.h"

#include <QBuffer>
#include <QFile>
#include <QPromise>
#include <QtConcurrent>

namespace ostrel {

QByteArray AppModel::recapPicture() const
{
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

QFuture<void> AppModel::shareRecap()
{
    // The picture's hours come from the timeline, so it is read with the story.
    auto shared = std::make_shared<QPromise<void>>();
    shared->start();
    loadDayReads(true, [this, shared] { keepRecapPicture(shared); });
    return shared->future();
}

void AppModel::keepRecapPicture(const std::shared_ptr<QPromise<void>>& shared)
{
    const auto failed = [this] {
        peek = Peek {Peek::Message {QStringLiteral("Couldn't create the recap image."), Peek::Message::warningSymbol}};
    };
    const QByteArray png = recapPicture();
    if (png.isEmpty()) {
        failed();
        shared->finish();
        return;
    }
    const QString name = QStringLiteral("My day \u2013 ") + today.untracked().key() + QStringLiteral(".png");
    // Writing the file and keeping it wait on the disk, so the shelf's pool does both.
    // The shelf is read there too, once the picture is on it.
    struct Kept {
        std::optional<ShelfItem> item;
        std::optional<QList<ShelfItem>> shelf;
    };
    QFuture<Kept> kept = QtConcurrent::run(
        m_shelfPool.get(), [this, png, name, now = m_clock.now(), limit = settings.untracked().shelfLimit]() -> Kept {
            try {
                const QString path = m_shelf.newOwnedLocation(name);
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush())
                    return {};
                file.close();
                const ShelfItem item = m_shelf.addOwned(path, ShelfKind::file, now, limit);
                return {item, readShelf()};
            } catch (const std::exception& error) {
                qWarning("Keeping the recap on the shelf failed: %s", error.what());
                return {};
            }
        });
    platform::whenReady(kept, &m_shelfTask, [this, shared, failed, png](const Kept& result) {
        if (const std::optional<ShelfItem>& item = result.item) {
            if (result.shelf)
                shelfItems = *result.shelf;
            // The file for file managers and the picture itself, as drawn, for image editors and chats.
            ClipboardWriter::write(m_platform.pasteboard(), item->filePath, png);
            peek = Peek {Peek::ShelfAdded {*item}};
        } else {
            failed();
        }
        shared->finish();
    });
}

} // namespace ostrel
