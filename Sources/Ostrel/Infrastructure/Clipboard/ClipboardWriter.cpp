#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"

#include "OstrelCore/Capture/ClipboardItem.h"
#include "Platform/Pasteboard.h"

#include <QFile>
#include <QImageReader>

namespace ostrel {

namespace {

std::optional<QByteArray> contents(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    return input.readAll();
}

} // namespace

bool ClipboardWriter::write(platform::Pasteboard& pasteboard, const ClipboardItem& item)
{
    platform::PasteboardItem written;
    switch (item.kind) {
    case ClipboardKind::text:
    case ClipboardKind::link: written.text = item.text.value_or(QString()); break;
    case ClipboardKind::image: return item.filePath && writeImage(pasteboard, *item.filePath);
    case ClipboardKind::file: written.fileUrls = item.fileURLs(); break;
    }
    pasteboard.write(written);
    return true;
}

bool ClipboardWriter::write(platform::Pasteboard& pasteboard, const QString& file)
{
    if (!QFile(file).open(QIODevice::ReadOnly))
        return false;
    // Only a picture is loaded whole; a large recording or archive goes as the file alone.
    const bool picture = QImageReader(file).canRead();
    write(
        pasteboard, file, picture ? platform::Pasteboard::asPNG(contents(file).value_or(QByteArray())) : QByteArray());
    return true;
}

void ClipboardWriter::write(platform::Pasteboard& pasteboard, const QString& file, const QByteArray& png)
{
    platform::PasteboardItem written;
    written.fileUrls = {QUrl::fromLocalFile(file)};
    written.png = png;
    written.otherImageTypes = !png.isEmpty();
    pasteboard.write(written);
}

bool ClipboardWriter::writeImage(platform::Pasteboard& pasteboard, const QString& file)
{
    const std::optional<QByteArray> bytes = contents(file);
    const QByteArray png = bytes ? platform::Pasteboard::asPNG(*bytes) : QByteArray();
    if (png.isEmpty())
        return false;
    platform::PasteboardItem written;
    written.png = png;
    written.otherImageTypes = true;
    pasteboard.write(written);
    return true;
}

} // namespace ostrel
