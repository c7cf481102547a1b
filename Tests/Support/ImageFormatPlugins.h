#pragma once

#include <QByteArray>
#include <QFile>
#include <QSet>

// The image-format plugins this process has loaded, by file name ("libqsvg.so").
inline QSet<QByteArray> loadedImageFormatPlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QByteArray> plugins;
    if (!maps.open(QIODevice::ReadOnly))
        return plugins;
    const QByteArray folder = "/imageformats/";
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (const qsizetype at = line.indexOf(folder); at >= 0)
            plugins << line.mid(at + folder.size());
    }
    return plugins;
}
