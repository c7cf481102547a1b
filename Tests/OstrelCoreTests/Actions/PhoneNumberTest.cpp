#include "Support/QStringPrinter.h"

#include "OstrelCore/Actions/PhoneNumber.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(PhoneNumber, WhatsappDigitsByRegion)
{
    struct Case {
        const char* number;
        std::optional<QString> region;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"+44 20 7946 0958", QStringLiteral("IN"), "442079460958"},
        {" \t+1 (555) 010-9999", std::nullopt, "15550109999"},
        {"0044 20 7946 0958", QStringLiteral("US"), "442079460958"},
        {"0 98765 43210", QStringLiteral("IN"), "919876543210"},
        {"98765 43210", QStringLiteral("IN"), "919876543210"},
        {"98765 43210", QStringLiteral("JP"), "9876543210"},
        {"98765 43210", std::nullopt, "9876543210"},
        {"800 555 0100", QStringLiteral("US"), "18005550100"},
        {"155 555 0100", QStringLiteral("CA"), "1555550100"},
        {"155 555 0100", QStringLiteral("IN"), "911555550100"},
        {"98765 432101", QStringLiteral("IN"), "98765432101"},
        {"12345", QStringLiteral("IN"), std::nullopt},
        // Digits of other scripts are digits; other number characters are not.
        {"०९८७६५ ४३२१०", QStringLiteral("IN"), "919876543210"},
        {"98765 43210 ½ Ⅻ", QStringLiteral("IN"), "919876543210"},
        {"①②③④⑤⑥⑦", std::nullopt, std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(PhoneNumber::whatsappDigits(QString::fromUtf8(test.number), test.region), test.expected)
            << test.number;
}

} // namespace
