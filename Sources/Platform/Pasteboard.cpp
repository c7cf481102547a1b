#include "Platform/Pasteboard.h"

#include <QBuffer>
#include <QImage>

namespace platform {

PasteboardMarkers Pasteboard::markers() const
{
    return pasteboardMarkers(
        types(), [this] { return data(QLatin1String(passwordManagerHintType)).value_or(QByteArray()); });
}

QList<QUrl> Pasteboard::fileUrls() const
{
    QList<QUrl> urls;
    if (!types().contains(QLatin1String("text/uri-list")))
        return urls;
    const QByteArray list = data(QStringLiteral("text/uri-list")).value_or(QByteArray());
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray entry = line.trimmed();
        // Comment lines are allowed in URI lists.
        if (entry.isEmpty() || entry.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(entry);
        if (url.isLocalFile())
            urls.append(url);
    }
    return urls;
}

QByteArray Pasteboard::pngImage() const
{
    const QStringList offered = types();
    if (offered.contains(QLatin1String("image/png"))) {
        if (const auto png = data(QStringLiteral("image/png")))
            return *png;
    }
    for (const QString& type : offered) {
        if (!type.startsWith(QLatin1String("image/")) || type == QLatin1String("image/png"))
            continue;
        const QByteArray png = asPNG(data(type).value_or(QByteArray()));
        if (!png.isEmpty())
            return png;
    }
    return {};
}

QByteArray Pasteboard::asPNG(const QByteArray& bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.startsWith(signature))
        return bytes;
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? png : QByteArray();
}

std::optional<QString> Pasteboard::text() const
{
    const QStringList offered = types();
    for (const char* type : {"text/plain;charset=utf-8", "text/plain"}) {
        if (!offered.contains(QLatin1String(type)))
            continue;
        if (const auto bytes = data(QLatin1String(type)))
            return QString::fromUtf8(*bytes);
    }
    return std::nullopt;
}

QMap<QString, QByteArray> Pasteboard::snapshot() const
{
    QMap<QString, QByteArray> contents;
    for (const QString& type : types()) {
        if (const auto bytes = data(type))
            contents.insert(type, *bytes);
    }
    return contents;
}

} // namespace platform
