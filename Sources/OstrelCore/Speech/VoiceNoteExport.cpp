#include "OstrelCore/Speech/VoiceNoteExport.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Support/UniqueFileName.h"
#include "OstrelCore/Support/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ostrel {

QString VoiceNoteExport::defaultFolder(const QString& home)
{
    QString movies = UserFolders::movies();
    if (movies.isEmpty())
        movies = QDir(home).filePath(QStringLiteral("Movies"));
    return QDir(movies).filePath(QStringLiteral("Tavrin"));
}

QString VoiceNoteExport::copy(const QString& file, const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw OstrelError::invalid(QStringLiteral("Couldn't create the folder %1.").arg(folder));
    const QFileInfo source(file);
    const QString extension = source.suffix().isEmpty() ? QString() : u'.' + source.suffix();
    const QDir target(folder);
    // Names that turned out to be taken when the copy was made: a file may appear after the check.
    QStringList lost;
    for (;;) {
        const QString name = UniqueFileName::pick(source.completeBaseName(), extension, [&](const QString& candidate) {
            return lost.contains(candidate) || QFileInfo::exists(target.filePath(candidate));
        });
        const QString destination = target.filePath(name);
        QFile input(file);
        if (input.copy(destination))
            return destination;
        if (const QFileInfo taken(destination); !taken.exists() && !taken.isSymLink())
            throw OstrelError::invalid(
                QStringLiteral("Couldn't copy %1: %2").arg(source.fileName(), input.errorString()));
        lost << name;
    }
}

} // namespace ostrel
