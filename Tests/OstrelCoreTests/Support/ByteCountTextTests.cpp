#include "Support/QStringPrinter.h"

#include "OstrelCore/Support/ByteCountText.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(ByteCountTextTest, FileSizes)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const std::pair<qint64, const char*> cases[] = {{0, "Zero KB"}, {1, "1 byte"}, {999, "999 bytes"}, {1000, "1 KB"},
        {1499, "1 KB"}, {2048, "2 KB"}, {999499, "999 KB"}, {999500, "1 MB"}, {1000000, "1 MB"}, {1234567, "1.2 MB"},
        {1250000, "1.3 MB"}, {999960000, "1 GB"}, {1234567890, "1.23 GB"}, {1500000000000, "1.5 TB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ByteCountText::file(bytes, english), QString::fromLatin1(text)) << bytes;
    EXPECT_EQ(ByteCountText::file(1234567, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("1,2 MB"));
}
