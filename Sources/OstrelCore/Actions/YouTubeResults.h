#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace ostrel {

// The video site's search results, read from the initial data its results page embeds.
struct YouTubeResults {
    struct Video {
        QString id;
        QString title;
        QUrl url() const;
        bool operator==(const Video&) const = default;
    };

    static QUrl searchURL(const QString& query);
    // The videos of the page's initial data: main results first, in page order, each id once.
    // Ids that are not plain video ids are left out, so none can change the watch address.
    static QList<Video> parse(const QString& html);
    static bool isVideoId(const QString& id);
};

} // namespace ostrel
