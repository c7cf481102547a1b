#include "Platform/Linux/IconThemeIndex.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <cstdlib>

namespace platform {

namespace {

QString indexFile(const QString& base, const QString& theme)
{
    return base + u'/' + theme + QLatin1String("/index.theme");
}

} // namespace

int IconThemeIndex::Folder::distance(int wanted) const
{
    if (type == QLatin1String("Scalable"))
        return wanted < minimum ? minimum - wanted : (wanted > maximum ? wanted - maximum : 0);
    if (type == QLatin1String("Fixed"))
        return std::abs(size - wanted);
    const int low = size - threshold;
    const int high = size + threshold;
    return wanted < low ? low - wanted : (wanted > high ? wanted - high : 0);
}

std::optional<IconThemeIndex> IconThemeIndex::read(const QString& theme, const QStringList& searchPaths)
{
    for (const QString& base : searchPaths) {
        QFile file(indexFile(base, theme));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QHash<QString, QHash<QString, QString>> groups;
        QString group;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']'))
                group = line.mid(1, line.size() - 2);
            else if (const qsizetype equals = line.indexOf(u'='); equals > 0 && !line.startsWith(u'#'))
                groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
        const QHash<QString, QString> keys = groups.value(QStringLiteral("Icon Theme"));
        IconThemeIndex index;
        index.inherits = keys.value(QStringLiteral("Inherits")).split(u',', Qt::SkipEmptyParts);
        for (const QString& path : keys.value(QStringLiteral("Directories")).split(u',', Qt::SkipEmptyParts)) {
            const QHash<QString, QString> folderKeys = groups.value(path.trimmed());
            Folder folder;
            folder.path = path.trimmed();
            folder.size = folderKeys.value(QStringLiteral("Size")).toInt();
            folder.minimum = folderKeys.value(QStringLiteral("MinSize"), QString::number(folder.size)).toInt();
            folder.maximum = folderKeys.value(QStringLiteral("MaxSize"), QString::number(folder.size)).toInt();
            folder.threshold = folderKeys.value(QStringLiteral("Threshold"), QStringLiteral("2")).toInt();
            folder.type = folderKeys.value(QStringLiteral("Type"), QStringLiteral("Threshold"));
            // Folders for scaled-up screens hold the same icons at more pixels.
            if (folderKeys.value(QStringLiteral("Scale"), QStringLiteral("1")).toInt() == 1)
                index.folders << folder;
        }
        return index;
    }
    return std::nullopt;
}

QList<QDateTime> IconThemeIndex::stamps(const QString& theme, const QStringList& searchPaths)
{
    QList<QDateTime> stamps;
    stamps.reserve(searchPaths.size());
    for (const QString& base : searchPaths)
        stamps << QFileInfo(indexFile(base, theme)).lastModified();
    return stamps;
}

} // namespace platform
