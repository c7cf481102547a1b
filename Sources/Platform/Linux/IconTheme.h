#pragma once

#include "Platform/Linux/IconThemeIndex.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

namespace platform {

// Finds a named icon as freedesktop desktops do: in the icon theme, then the themes it inherits and
// "hicolor", at the size nearest the one wanted, then as a picture in a "pixmaps" folder. Reads the
// disk: a worker's job. The values are copied from the main thread's settings. Each theme's index
// is read once and kept until its index files change, so one finder serves one thread at a time.
struct IconTheme {
    QString name; // the theme in use
    QStringList searchPaths; // the folders that hold themes
    QStringList pixmapFolders; // the last resort

    // The file of icon `icon` nearest `size` pixels square; empty when there is none.
    QString file(const QString& icon, int size);
    // The picture in `file`, no larger than `size` pixels square (a drawing fills it); null when
    // it cannot be read.
    static QImage load(const QString& file, int size);

private:
    struct Read {
        QStringList searchPaths;
        QList<QDateTime> stamps;
        std::optional<IconThemeIndex> index;
    };
    const std::optional<IconThemeIndex>& index(const QString& theme);

    QHash<QString, Read> m_read;
};

} // namespace platform
