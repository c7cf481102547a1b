#include "Support/QStringPrinter.h"

#include "OstrelCore/Actions/StrictQuery.h"
#include "OstrelCore/Actions/WebSearch.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(WebSearch, TrickyQueriesStayOneValueOnEverySite)
{
    struct Case {
        std::optional<QString> site;
        const char* query;
        const char* region;
        const char* address;
        const char* siteName;
    };
    const Case cases[] = {
        {std::nullopt, "rock & roll", "IN", "https://www.google.com/search?q=rock%20%26%20roll", "Google"},
        {QStringLiteral("the web"), "c++", "", "https://www.google.com/search?q=c%2B%2B", "Google"},
        {QStringLiteral("youtube"), "lo-fi #1 a=b", "",
            "https://www.youtube.com/results?search_query=lo-fi%20%231%20a%3Db", "YouTube"},
        {QStringLiteral("amazon"), "usb-c", "IN", "https://www.amazon.in/s?k=usb-c", "Amazon"},
        {QStringLiteral("amazon"), "usb-c", "DE", "https://www.amazon.com/s?k=usb-c", "Amazon"},
        {QStringLiteral("flipkart"), "phone", "IN", "https://www.flipkart.com/search?q=phone", "Flipkart"},
        {QStringLiteral("wikipedia"), "Zürich", "", "https://en.wikipedia.org/w/index.php?search=Z%C3%BCrich",
            "Wikipedia"},
    };
    for (const Case& test : cases) {
        const auto search = WebSearch::of(test.site, QString::fromUtf8(test.query), test.region);
        ASSERT_TRUE(search) << test.query;
        EXPECT_EQ(search->url.toEncoded(), QByteArray(test.address)) << test.query;
        EXPECT_EQ(search->siteName, QString::fromLatin1(test.siteName));
        // What the site reads back is exactly what was said.
        EXPECT_EQ(search->url.query(QUrl::FullyDecoded).section('=', 1), QString::fromUtf8(test.query));
    }
}

TEST(WebSearch, TabLabels)
{
    const auto video = WebSearch::of(QStringLiteral("youtube"), "jazz", "");
    EXPECT_EQ(video->label, QStringLiteral("YouTube"));
    EXPECT_TRUE(video->isVideoSite);
    const auto web = WebSearch::of(std::nullopt, "jazz", "");
    EXPECT_EQ(web->label, QStringLiteral("search"));
    EXPECT_FALSE(web->isVideoSite);
}

TEST(StrictQuery, OnlyUnreservedCharactersStayAsTheyAre)
{
    EXPECT_EQ(StrictQuery::encode({{"su", "a b+c"}, {"body", QString::fromUtf8("é-._~/?")}, {"to", ""}}),
        QStringLiteral("su=a%20b%2Bc&body=%C3%A9-._~%2F%3F&to="));
    EXPECT_EQ(StrictQuery::apply(QUrl("mailto:"), {}), QUrl("mailto:"));
    EXPECT_EQ(StrictQuery::apply(QUrl("whatsapp://send"), {{"text", "hi & bye"}}).toEncoded(),
        QByteArray("whatsapp://send?text=hi%20%26%20bye"));
}

} // namespace
