#include "DesignSystemTesting.h"

#include <QDir>

namespace ostrel::test {

QString galleryPath(const QString& name)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace ostrel::test
