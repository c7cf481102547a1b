#include "Platform/ImageFile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSet>

namespace platform {

namespace {

// The formats Qt and its plugins read, by the suffix that names them.
const QSet<QByteArray> namedFormats {"png", "xpm", "svg", "svgz", "jpg", "jpeg", "gif", "bmp", "ico", "webp", "tif",
    "tiff", "tga", "xbm", "ppm", "pgm", "pbm", "icns", "wbmp"};

} // namespace

void ImageFile::useNamedFormat(QImageReader& reader)
{
    const QByteArray suffix = QFileInfo(reader.fileName()).suffix().toLower().toLatin1();
    if (!namedFormats.contains(suffix))
        return;
    reader.setFormat(suffix);
    reader.setAutoDetectImageFormat(false);
}

QImage ImageFile::read(const QString& path)
{
    QImageReader reader(path);
    useNamedFormat(reader);
    return reader.read();
}

} // namespace platform
