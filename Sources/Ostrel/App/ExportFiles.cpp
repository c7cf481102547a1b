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
    write(path, [&](QIODevice& out) { out.write(bytes); });
}

void ExportFiles::write(const QString& path, const std::function<void(QIODevice&)>& produce)
{
    QSaveFile file(path);
    const auto failed = [&] {
        return OstrelError::invalid(
            QStringLiteral("Couldn't save %1: %2").arg(QFileInfo(path).fileName(), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failed();
    // A write that fails is remembered by the file, and its commit then fails.
    produce(file);
    if (!file.commit())
        throw failed();
}

} // namespace ostrel
