#include "Platform/Linux/FreedesktopThumbnails.h"

#include <QCryptographicHash>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QIcon>
#include <QImageReader>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent>

#include <array>

namespace platform {

namespace {

QImage scaledImage(const QString& filePath, QSize size)
{
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    // Decoding at the target size keeps large photos cheap.
    const QSize original = reader.size();
    if (original.isValid() && (original.width() > size.width() || original.height() > size.height()))
        reader.setScaledSize(original.scaled(size, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > size.width() || image.height() > size.height()))
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The shared cache holds one PNG per file URI in folders by size; an entry counts only while
// its recorded modification time matches the file's.
QImage cachedThumbnail(const QFileInfo& file, QSize size)
{
    struct Folder {
        const char* name;
        int pixels;
    };
    constexpr std::array folders {
        Folder {"normal", 128}, Folder {"large", 256}, Folder {"x-large", 512}, Folder {"xx-large", 1024}};
    const QByteArray uri = QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded();
    const QString name
        = QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
    const QString cache
        = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails/");
    const QString mtime = QString::number(file.lastModified().toSecsSinceEpoch());
    const int wanted = std::max(size.width(), size.height());

    // The smallest entry that is large enough, else the largest there is.
    QImage best;
    for (const Folder& folder : folders) {
        // The image's own text, since the reader's splits keys at the colons these keys hold.
        const QImage entry(cache + QLatin1StringView(folder.name) + QLatin1Char('/') + name);
        if (entry.isNull() || entry.text(QStringLiteral("Thumb::MTime")) != mtime
            || entry.text(QStringLiteral("Thumb::URI")) != QString::fromUtf8(uri))
            continue;
        best = entry;
        if (folder.pixels >= wanted)
            break;
    }
    if (!best.isNull() && (best.width() > size.width() || best.height() > size.height()))
        best = best.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return best;
}

QImage typeIcon(const QString& filePath, QSize size)
{
    static const QFileIconProvider provider;
    const QIcon icon = provider.icon(QFileInfo(filePath));
    return icon.pixmap(size).toImage();
}

} // namespace

std::optional<QImage> FreedesktopThumbnails::contentImage(const QString& filePath, QSize size)
{
    const QFileInfo file(filePath);
    if (!file.isFile())
        return std::nullopt;
    if (QImage image = scaledImage(filePath, size); !image.isNull())
        return image;
    if (QImage image = cachedThumbnail(file, size); !image.isNull())
        return image;
    return std::nullopt;
}

void FreedesktopThumbnails::request(const QString& filePath, QSize size, QObject* context, Handler onReady)
{
    // The watcher belongs to the context, so a context that goes away takes the delivery with it.
    auto* watcher = new QFutureWatcher<std::optional<QImage>>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, watcher, [watcher, filePath, size, onReady = std::move(onReady)] {
            const std::optional<QImage> content = watcher->result();
            watcher->deleteLater();
            if (content)
                onReady({*content, false});
            else if (QFileInfo::exists(filePath))
                // Icons come from the theme, which only the GUI thread may touch.
                onReady({typeIcon(filePath, size), true});
            else
                onReady({});
        });
    watcher->setFuture(QtConcurrent::run(&FreedesktopThumbnails::contentImage, filePath, size));
}

} // namespace platform
