#include "OstrelCore/Services/Speech/VoiceNoteExport.h"

#include "OstrelCore/Support/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace ostrel {

QString VoiceNoteExport::defaultFolder(const QString& home)
{
    const QString movies = UserFolders::movies();
    return QDir(movies.isEmpty() ? QDir(home).filePath(QStringLiteral("Videos")) : movies)
        .filePath(QStringLiteral("Tavrin"));
}

QString VoiceNoteExport::copy(const QString& source, const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Couldn't create the folder %1.").arg(folder).toStdString());
    const QFileInfo info(source);
    const QString base = info.completeBaseName();
    const QString extension = info.suffix();
    const QDir destination(folder);
    QString candidate = destination.filePath(info.fileName());
    for (int number = 2; QFileInfo::exists(candidate); ++number) {
        QString name = base + QLatin1Char(' ') + QString::number(number);
        if (!extension.isEmpty())
            name += QLatin1Char('.') + extension;
        candidate = destination.filePath(name);
    }
    QFile file(source);
    if (!file.copy(candidate))
        throw std::runtime_error(file.errorString().toStdString());
    return candidate;
}

} // namespace ostrel
