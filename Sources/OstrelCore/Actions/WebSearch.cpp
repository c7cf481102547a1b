#include "OstrelCore/Actions/WebSearch.h"

#include "OstrelCore/Actions/StrictQuery.h"
#include "OstrelCore/Actions/YouTubeResults.h"

namespace ostrel {

std::optional<WebSearch> WebSearch::of(const std::optional<QString>& site, const QString& query, const QString& region)
{
    struct Target {
        const char* address;
        const char* key;
        const char* name;
    };
    const QString word = site.value_or(QString());
    const bool isVideoSite = word == QLatin1String("youtube");
    Target target {"https://www.google.com/search", "q", "Google"};
    if (isVideoSite)
        target = {nullptr, nullptr, "YouTube"};
    else if (word == QLatin1String("amazon"))
        target
            = {region == QLatin1String("IN") ? "https://www.amazon.in/s" : "https://www.amazon.com/s", "k", "Amazon"};
    else if (word == QLatin1String("flipkart"))
        target = {"https://www.flipkart.com/search", "q", "Flipkart"};
    else if (word == QLatin1String("wikipedia"))
        target = {"https://en.wikipedia.org/w/index.php", "search", "Wikipedia"};

    const QUrl url = isVideoSite
        ? YouTubeResults::searchURL(query)
        : StrictQuery::apply(QUrl(QString::fromLatin1(target.address)), {{QString::fromLatin1(target.key), query}});
    if (!url.isValid())
        return std::nullopt;
    WebSearch search;
    search.url = url;
    search.siteName = QString::fromLatin1(target.name);
    search.isVideoSite = isVideoSite;
    if (search.isVideoSite) {
        search.label = QStringLiteral("YouTube");
    } else {
        search.label = QStringLiteral("search");
    }
    return search;
}

} // namespace ostrel
