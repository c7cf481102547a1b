#include "Platform/Linux/X11Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace platform {

X11Pasteboard::X11Pasteboard(qsizetype sizeLimit, QObject* parent)
    : QObject(parent)
    , m_sizeLimit(sizeLimit)
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            ++m_changeCount;
    });
}

QStringList X11Pasteboard::types() const
{
    const QMimeData* contents = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return contents ? contents->formats() : QStringList();
}

std::optional<QByteArray> X11Pasteboard::data(const QString& type) const
{
    const QMimeData* contents = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!contents || !contents->hasFormat(type))
        return std::nullopt;
    QByteArray bytes = contents->data(type);
    if (bytes.size() > m_sizeLimit)
        return std::nullopt;
    return bytes;
}

void X11Pasteboard::write(const PasteboardItem& item, bool markAsOwn)
{
    auto* contents = new QMimeData;
    for (auto it = item.data.cbegin(); it != item.data.cend(); ++it)
        contents->setData(it.key(), it.value());
    if (item.text)
        contents->setText(*item.text);
    if (!item.fileUrls.isEmpty()) {
        contents->setUrls(item.fileUrls);
        // GNOME's file manager pastes files only from its own list.
        QByteArray copied("copy");
        for (const QUrl& url : item.fileUrls)
            copied += '\n' + url.toEncoded();
        contents->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    }
    if (!item.png.isEmpty()) {
        contents->setData(QStringLiteral("image/png"), item.png);
        // Qt offers an image's every writable type and encodes one when a reader asks for it.
        if (item.otherImageTypes)
            contents->setImageData(QImage::fromData(item.png, "PNG"));
    }
    if (markAsOwn)
        contents->setData(QLatin1String(ownPasteboardType), QByteArray());
    QGuiApplication::clipboard()->setMimeData(contents, QClipboard::Clipboard);
}

void X11Pasteboard::clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

} // namespace platform
