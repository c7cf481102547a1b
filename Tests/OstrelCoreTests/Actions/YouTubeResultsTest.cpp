#include "Support/QStringPrinter.h"

#include "OstrelCore/Actions/YouTubeResults.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ostrel;

using Video = YouTubeResults::Video;

namespace {

QString savedPage()
{
    QFile file(QStringLiteral(TAVRIN_SOURCE_DIR "/Tests/OstrelCoreTests/Actions/Pages/results.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(YouTubeResults, ReadsTheMainResultsFirstEachVideoOnce)
{
    const QList<Video> expected {
        {"lofiAAA0001", "lofi hip hop radio"},
        {"lofiBBB0002", "Beats in a shelf"},
        {"lofiCCC0003", ""}, // runs without text
        {"lofiDDD0004", "Video"}, // no title at all
        {"lofiEEE0005", "Video"}, // a title without runs
        {"promo_00001", "Promoted first in the data"},
    };
    EXPECT_EQ(YouTubeResults::parse(savedPage()), expected);
}

TEST(YouTubeResults, PagesWithoutReadableDataGiveNoVideos)
{
    const char* const pages[] = {
        "<html>no data here</html>",
        "var ytInitialData = {\"contents\":[]}", // never closed
        "var ytInitialData = {\"contents\": [;</script>",
        "var ytInitialData = \"text\";</script>",
    };
    for (const char* page : pages)
        EXPECT_TRUE(YouTubeResults::parse(page).isEmpty()) << page;
}

TEST(YouTubeResults, TheBracketMarkerIsTheFallback)
{
    const QString page
        = R"(window["ytInitialData"] = [{"videoRenderer":{"videoId":"abcdef","title":{"runs":[{"text":"A"}]}}}];</script>)";
    EXPECT_EQ(YouTubeResults::parse(page), (QList<Video> {{"abcdef", "A"}}));
}

TEST(YouTubeResults, VideoIdsAndAddresses)
{
    struct Case {
        const char* id;
        bool accepted;
    };
    const Case cases[] = {{"dQw4w9WgXcQ", true}, {"a_b-c1", true}, {"abcde", false}, {"abcdefghijklmnopqrstu", false},
        {"abc/../def", false}, {"abc def", false}, {"abcdef&t=1", false}, {"", false}};
    for (const Case& test : cases)
        EXPECT_EQ(YouTubeResults::isVideoId(test.id), test.accepted) << test.id;
    EXPECT_EQ(Video({"dQw4w9WgXcQ", "x"}).url(), QUrl("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    EXPECT_EQ(YouTubeResults::searchURL("rock & roll").toEncoded(),
        QByteArray("https://www.youtube.com/results?search_query=rock%20%26%20roll"));
}

} // namespace
