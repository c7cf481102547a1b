#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ostrel {

// The results page of a spoken search on a named site, or on the web.
struct WebSearch {
    QUrl url;
    QString siteName; // "YouTube", "Amazon", "Flipkart", "Wikipedia" or "Google"
    QString label; // how outcomes name the tab
    bool isVideoSite = false;

    // `region` picks the store's country domain ("IN" for India). None when no address forms.
    static std::optional<WebSearch> of(const std::optional<QString>& site, const QString& query, const QString& region);
};

} // namespace ostrel
