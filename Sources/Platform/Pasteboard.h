#pragma once

#include "Platform/PasteboardItem.h"
#include "Platform/PasteboardMarkers.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace platform {

// The desktop's clipboard. Reading the change count costs nothing; every other read transfers
// data from the program that owns the clipboard, so pollers read the count and look at the
// contents only when it moved. The contents may be read on a worker, one reader at a time, since
// their owner may be slow to give them; everything else is for the main thread.
class Pasteboard {
public:
    // Contents larger than this are not handed on, nor transferred (a copied disk image is no
    // history entry).
    static constexpr qsizetype defaultSizeLimit = 64 * 1024 * 1024;

    virtual ~Pasteboard() = default;

    // Moves each time a program (this one included) takes or drops the clipboard.
    virtual qint64 changeCount() const = 0;
    // Whether the contents can be read on this thread without waiting on another program; a
    // caller that may not wait reads them on a worker when not.
    virtual bool readableAtOnce() const = 0;
    // The MIME types on offer; empty when the clipboard is empty.
    virtual QStringList types() const = 0;
    // The bytes given for `type`; absent when not offered, not given or over the size limit.
    virtual std::optional<QByteArray> data(const QString& type) const = 0;
    // Replaces the clipboard's contents by `item`, with our own marker unless `markAsOwn` is off.
    virtual void write(const PasteboardItem& item, bool markAsOwn = true) = 0;
    virtual void clear() = 0;

    PasteboardMarkers markers() const;
    // Local files offered as a URI list, in order; other URLs are left out.
    QList<QUrl> fileUrls() const;
    // PNG bytes as offered, or another offered image type converted to PNG; empty when none.
    QByteArray pngImage() const;
    // `bytes` unchanged when they are PNG, else their picture encoded as PNG; empty when they hold
    // no picture.
    static QByteArray asPNG(const QByteArray& bytes);
    // The plain text on offer, if any.
    std::optional<QString> text() const;
    // Every type with its bytes, to be written back later through `PasteboardItem::data`.
    QMap<QString, QByteArray> snapshot() const;
};

} // namespace platform
