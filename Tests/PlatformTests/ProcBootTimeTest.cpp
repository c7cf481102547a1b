#include "Platform/Linux/ProcBootTime.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(ProcBootTimeTest, ReadsTheBtimeLine)
{
    QTemporaryDir dir;
    const struct {
        const char* content;
        std::optional<qint64> seconds;
    } cases[] = {
        {"cpu  1 2 3\nintr 5\nbtime 1718000000\nprocesses 9\n", 1718000000},
        {"btime   1700000001  \n", 1700000001},
        {"cpu 1 2 3\n", std::nullopt},
        {"btime 0\n", std::nullopt},
        {"btime soon\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("stat");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        const std::optional<QDateTime> boot = ProcBootTime(path).bootInstant();
        ASSERT_EQ(boot.has_value(), c.seconds.has_value()) << c.content;
        if (boot) {
            EXPECT_EQ(boot->toSecsSinceEpoch(), *c.seconds);
            EXPECT_EQ(boot->timeSpec(), Qt::UTC);
        }
    }
    EXPECT_FALSE(ProcBootTime(dir.filePath("missing")).bootInstant());
}

TEST(ProcBootTimeTest, TheMachineStartedInThePast)
{
    const std::optional<QDateTime> boot = ProcBootTime().bootInstant();
    ASSERT_TRUE(boot);
    EXPECT_LT(*boot, QDateTime::currentDateTimeUtc());
}

} // namespace
