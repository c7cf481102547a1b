#include "OstrelCore/DesignSystem/AppIconSearch.h"
#include "OstrelCore/Web/ImageDownload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

using ostrel::AppIconSearch;
using ostrel::ImageDownload;

namespace {

QByteArray results(const QJsonArray& items)
{
    return QJsonDocument(QJsonObject {{"results", items}}).toJson();
}

QJsonObject app(const QString& title, const QString& artwork, const QString& member = QStringLiteral("artworkUrl512"))
{
    return QJsonObject {{"trackName", title}, {member, artwork}};
}

} // namespace

TEST(AppIconSearchTest, RequestCarriesTheNameWhole)
{
    const auto request = AppIconSearch::request(
        QUrl(QStringLiteral("https://search.example")), QStringLiteral("Tom & Jerry #1+"), QStringLiteral("in"));
    const QUrl url = request.request.url();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(url.path(), QStringLiteral("/search"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("term"), QUrl::FullyDecoded), QStringLiteral("Tom & Jerry #1+"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("entity")), QStringLiteral("software"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("country")), QStringLiteral("in"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("8"));
    EXPECT_EQ(query.queryItems().size(), 4);
    EXPECT_GT(request.maximumBodySize, 0);
}

TEST(AppIconSearchTest, BestMatch)
{
    const QString notion = QStringLiteral("Notion");
    const struct {
        const char* what;
        QString name;
        QByteArray body;
        std::optional<QUrl> address;
    } cases[] = {
        {"continued by a colon wins when nothing is exact", notion,
            results({app("Notion Calendar", "https://a/cal.png"),
                app("Notion: notes, docs, tasks", "https://a/notes.png")}),
            QUrl("https://a/notes.png")},
        {"an exact title wins over an earlier continued one", notion,
            results({app("Notion - Beta", "https://a/beta.png"), app("NOTION", "https://a/exact.png")}),
            QUrl("https://a/exact.png")},
        {"the small artwork when there is no large one", notion,
            results({app("Notion", "https://a/100.png", "artworkUrl100")}), QUrl("https://a/100.png")},
        {"a large artwork that is not text skips the result", notion,
            results(
                {QJsonObject {{"trackName", "Notion"}, {"artworkUrl512", 5}, {"artworkUrl100", "https://a/100.png"}},
                    app("Notion | Team", "https://a/team.png")}),
            QUrl("https://a/team.png")},
        {"each separator", notion, results({app("Notion \u2014 Wiki", "https://a/w.png")}), QUrl("https://a/w.png")},
        {"no separator after the name", notion, results({app("Notional", "https://a/x.png")}), std::nullopt},
        {"no title", notion, results({QJsonObject {{"artworkUrl512", "https://a/x.png"}}}), std::nullopt},
        {"not a result list", notion, QByteArray(R"({"results": {}})"), std::nullopt},
        {"not JSON", notion, QByteArray("<html>"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppIconSearch::bestMatch(c.name, c.body), c.address) << c.what;
}

TEST(ImageDownloadTest, OnlyOverTlsWithAnImageReply)
{
    EXPECT_TRUE(ImageDownload::request(QUrl(QStringLiteral("https://cdn.example/a.png")), 1000, 10).has_value());
    for (const char* address :
        {"http://cdn.example/a.png", "file:///etc/passwd", "https:///a.png", "ftp://x/a.png", ""})
        EXPECT_FALSE(ImageDownload::request(QUrl(QString::fromLatin1(address)), 1000, 10).has_value()) << address;

    EXPECT_TRUE(ImageDownload::accepts(200, "image/png"));
    EXPECT_TRUE(ImageDownload::accepts(200, "Image/JPEG; charset=binary"));
    EXPECT_FALSE(ImageDownload::accepts(404, "image/png"));
    EXPECT_FALSE(ImageDownload::accepts(302, "image/png"));
    EXPECT_FALSE(ImageDownload::accepts(200, "text/html"));
    EXPECT_FALSE(ImageDownload::accepts(200, ""));
}

TEST(AppIconSearchTest, CacheFileNamesComeFromAHash)
{
    const QString plain = AppIconSearch::cacheFileName(QStringLiteral("slack"));
    EXPECT_EQ(plain, AppIconSearch::cacheFileName(QStringLiteral("slack")));
    EXPECT_TRUE(plain.endsWith(QLatin1String(".png")));
    for (const char* key : {"../../etc/passwd", "a/b", "", "..", "con\nsole"}) {
        const QString name = AppIconSearch::cacheFileName(QString::fromLatin1(key));
        EXPECT_EQ(name.size(), 64 + 4) << key;
        EXPECT_FALSE(name.contains(QLatin1Char('/'))) << key;
        EXPECT_NE(name, plain);
    }
}
