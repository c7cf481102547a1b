#include "Platform/Linux/IconTheme.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTextStream>

#include <cstdlib>
#include <limits>
#include <optional>

namespace platform {

namespace {

// One folder of a theme's index and the sizes it serves.
struct Folder {
    QString path;
    int size = 0;
    int minimum = 0;
    int maximum = 0;
    int threshold = 2;
    QString type;

    // How far its icons are from `wanted` pixels; 0 when they serve it.
    int distance(int wanted) const
    {
        if (type == QLatin1String("Scalable"))
            return wanted < minimum ? minimum - wanted : (wanted > maximum ? wanted - maximum : 0);
        if (type == QLatin1String("Fixed"))
            return std::abs(size - wanted);
        const int low = size - threshold;
        const int high = size + threshold;
        return wanted < low ? low - wanted : (wanted > high ? wanted - high : 0);
    }
};

struct Index {
    QList<Folder> folders;
    QStringList inherits;
};

// The theme's index.theme, from the first search path that has one.
std::optional<Index> readIndex(const QString& theme, const QStringList& searchPaths)
{
    for (const QString& base : searchPaths) {
        QFile file(base + u'/' + theme + QLatin1String("/index.theme"));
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
        const QHash<QString, QString> theme = groups.value(QStringLiteral("Icon Theme"));
        Index index;
        index.inherits = theme.value(QStringLiteral("Inherits")).split(u',', Qt::SkipEmptyParts);
        for (const QString& path : theme.value(QStringLiteral("Directories")).split(u',', Qt::SkipEmptyParts)) {
            const QHash<QString, QString> keys = groups.value(path.trimmed());
            Folder folder;
            folder.path = path.trimmed();
            folder.size = keys.value(QStringLiteral("Size")).toInt();
            folder.minimum = keys.value(QStringLiteral("MinSize"), QString::number(folder.size)).toInt();
            folder.maximum = keys.value(QStringLiteral("MaxSize"), QString::number(folder.size)).toInt();
            folder.threshold = keys.value(QStringLiteral("Threshold"), QStringLiteral("2")).toInt();
            folder.type = keys.value(QStringLiteral("Type"), QStringLiteral("Threshold"));
            // Folders for scaled-up screens hold the same icons at more pixels.
            if (keys.value(QStringLiteral("Scale"), QStringLiteral("1")).toInt() == 1)
                index.folders << folder;
        }
        return index;
    }
    return std::nullopt;
}

QStringList extensions()
{
    QStringList found {QStringLiteral(".png"), QStringLiteral(".xpm")};
    if (QImageReader::supportedImageFormats().contains("svg"))
        found << QStringLiteral(".svg");
    return found;
}

} // namespace

QString IconTheme::file(const QString& icon, int size) const
{
    if (icon.isEmpty() || icon.contains(u'/'))
        return {};
    const QStringList suffixes = extensions();
    QStringList chain {name};
    QStringList visited;
    for (;;) {
        // Every theme falls back to hicolor last.
        if (chain.isEmpty()) {
            if (visited.contains(QStringLiteral("hicolor")))
                break;
            chain << QStringLiteral("hicolor");
        }
        const QString theme = chain.takeFirst().trimmed();
        if (theme.isEmpty() || visited.contains(theme))
            continue;
        visited << theme;
        const std::optional<Index> index = readIndex(theme, searchPaths);
        if (!index)
            continue;
        QString best;
        int bestDistance = std::numeric_limits<int>::max();
        for (const Folder& folder : index->folders) {
            const int distance = folder.distance(size);
            for (const QString& base : searchPaths) {
                for (const QString& suffix : suffixes) {
                    const QString candidate = base + u'/' + theme + u'/' + folder.path + u'/' + icon + suffix;
                    if (distance < bestDistance && QFileInfo(candidate).isFile()) {
                        best = candidate;
                        bestDistance = distance;
                    }
                }
            }
        }
        if (!best.isEmpty())
            return best;
        chain = index->inherits + chain;
    }
    for (const QString& folder : pixmapFolders) {
        for (const QString& suffix : QStringList {QString()} + suffixes) {
            const QString candidate = folder + u'/' + icon + suffix;
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return {};
}

QImage IconTheme::load(const QString& file, int size)
{
    QImageReader reader(file);
    const QSize natural = reader.size();
    if (natural.isValid() && (natural.width() > size || natural.height() > size))
        reader.setScaledSize(natural.scaled(size, size, Qt::KeepAspectRatio));
    else if (!natural.isValid())
        reader.setScaledSize(QSize(size, size));
    return reader.read();
}

} // namespace platform
