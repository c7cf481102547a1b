#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// The mascot's images, found once in the art folder beside the application and decoded once per
// name, and cut down once where asked. A missing image is tried again at the next request.
class MascotArt {
public:
    // The folders tried, in order: the first that holds "plain.png" is the art folder.
    static QStringList candidates();
    // The art folder; none when no candidate holds the art. Resolved at the first call.
    static std::optional<QString> folder();
    // The image "<name>.png" of the art folder; none when it is missing or unreadable.
    static std::optional<QImage> image(const QString& name);
    // An image cut down to the pixels it draws (with a pixel of margin), so that a layer that
    // moves alone redraws only its own small area.
    struct Cut {
        QImage image;
        // Where the cut lies on the whole image, in its pixels.
        QRect area;
        QSize whole;
    };
    // The image of `name` cut down so, once; none when it is missing or unreadable.
    static std::optional<Cut> cut(const QString& name);
    // Resolves the folder from `folders` instead, when nothing was resolved yet (for tools and
    // tests that run outside the application's folder).
    static void resolveFrom(const QStringList& folders);
};

} // namespace ostrel
