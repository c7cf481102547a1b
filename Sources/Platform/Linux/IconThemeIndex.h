#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A theme's index.theme: the folders of icons it has, with the sizes each serves, and the themes
// it inherits. Read from the first search path that has one.
struct IconThemeIndex {
    struct Folder {
        QString path;
        int size = 0;
        int minimum = 0;
        int maximum = 0;
        int threshold = 2;
        QString type;

        // How far its icons are from `wanted` pixels; 0 when they serve it.
        int distance(int wanted) const;
    };

    QList<Folder> folders;
    QStringList inherits;

    // None when no search path holds the theme.
    static std::optional<IconThemeIndex> read(const QString& theme, const QStringList& searchPaths);
    // When each search path's index.theme of `theme` was last written (invalid where there is
    // none): the index read from them is current while this stays the same.
    static QList<QDateTime> stamps(const QString& theme, const QStringList& searchPaths);
};

} // namespace platform
