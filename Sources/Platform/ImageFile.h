#pragma once

#include <QImage>
#include <QString>

QT_FORWARD_DECLARE_CLASS(QImageReader)

namespace platform {

// Pictures read by the format their file's name says. Left to detect the format, Qt loads every
// image-format plugin to ask each whether it reads the file, and keeps them all in memory; named,
// only that format's reader is asked. A name that says no known format is detected as before.
struct ImageFile {
    // Makes `reader`, opened on a file, ask only the reader of the format its name says.
    static void useNamedFormat(QImageReader& reader);
    // The picture in `path`; null when it cannot be read.
    static QImage read(const QString& path);
};

} // namespace platform
