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

// `image` brought down to `size` by the aspect rule; a smaller one stays as it is.
QImage shrunk(const QImage& image, QSize size, Qt::AspectRatioMode aspect)
{
    const QSize target = image.size().scaled(size, aspect);
    if (image.isNull() || (target.width() >= image.width() && target.height() >= image.height()))
        return image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage scaledImage(const QString& filePath, QSize size, Qt::AspectRatioMode aspect)
{
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    // Decoding at the target size keeps large photos cheap.
    const QSize original = reader.size();
    const QSize target = original.scaled(size, aspect);
    if (original.isValid() && target.width() < original.width() && target.height() < original.height())
        reader.setScaledSize(target);
    return shrunk(reader.read(), size, aspect);
}

// The shared cache holds one PNG per file URI in folders by size; an entry counts only while
// its recorded modification time matches the file's.
QImage cachedThumbnail(const QFileInfo& file, QSize size, Qt::AspectRatioMode aspect)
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
    return shrunk(best, size, aspect);
}

QImage typeIcon(const QString& filePath, QSize size)
{
    static const QFileIconProvider provider;
    const QIcon icon = provider.icon(QFileInfo(filePath));
    return icon.pixmap(size).toImage();
}

} // namespace

FreedesktopThumbnails::FreedesktopThumbnails()
{
    m_pool.setMaxThreadCount(2);
}

std::optional<QImage> FreedesktopThumbnails::contentImage(
    const QString& filePath, QSize size, Qt::AspectRatioMode aspect)
{
    const QFileInfo file(filePath);
    if (!file.isFile())
        return std::nullopt;
    if (QImage image = scaledImage(filePath, size, aspect); !image.isNull())
        return image;
    if (QImage image = cachedThumbnail(file, size, aspect); !image.isNull())
        return image;
    return std::nullopt;
}

void FreedesktopThumbnails::request(
    const QString& filePath, QSize size, Qt::AspectRatioMode aspect, QObject* context, Handler onReady)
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
    watcher->setFuture(QtConcurrent::run(&m_pool, &FreedesktopThumbnails::contentImage, filePath, size, aspect));
}

} // namespace platform
