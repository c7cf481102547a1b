#include "Ostrel/DesignSystem/ArtFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ostrel {

QStringList ArtFolder::candidates(const QString& name)
{
    const QDir executable(QCoreApplication::applicationDirPath());
    return {executable.filePath(QStringLiteral("Resources/") + name),
        QDir::cleanPath(executable.filePath(QStringLiteral("../share/tavrin/") + name))};
}

std::optional<QString> ArtFolder::find(const QStringList& folders, const QString& probe)
{
    for (const QString& folder : folders) {
        if (QFileInfo(QDir(folder).filePath(probe)).isFile())
            return folder;
    }
    return std::nullopt;
}

} // namespace ostrel
