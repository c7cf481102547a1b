#include "Ostrel/App/ExportFiles.h"

#include "OstrelCore/Models/OstrelError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ostrel {

QString ExportFiles::uniqueURL(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString candidate = path;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = info.dir().filePath(stem + u' ' + QString::number(n) + ext);
    return candidate;
}

void ExportFiles::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw OstrelError::invalid(
            QStringLiteral("Couldn't save %1: %2").arg(QFileInfo(path).fileName(), file.errorString()));
}

} // namespace ostrel
