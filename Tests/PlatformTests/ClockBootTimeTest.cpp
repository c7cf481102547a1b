#include "Platform/Linux/ClockBootTime.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The kernel's own figure, read here only to check ours against it.
std::optional<qint64> kernelBootSeconds()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : stat.readAll().split('\n')) {
        if (line.startsWith("btime "))
            return line.mid(6).trimmed().toLongLong();
    }
    return std::nullopt;
}

TEST(ClockBootTimeTest, AgreesWithTheKernelsBootInstantAndStaysPut)
{
    const std::optional<qint64> kernel = kernelBootSeconds();
    ASSERT_TRUE(kernel);
    const std::optional<QDateTime> boot = ClockBootTime().bootInstant();
    ASSERT_TRUE(boot);
    EXPECT_EQ(boot->timeSpec(), Qt::UTC);
    EXPECT_LE(std::abs(boot->toSecsSinceEpoch() - *kernel), 1);
    EXPECT_LT(*boot, QDateTime::currentDateTimeUtc());
    for (int i = 0; i < 100; ++i)
        ASSERT_LE(std::abs(ClockBootTime().bootInstant()->secsTo(*boot)), 1);
}

} // namespace
