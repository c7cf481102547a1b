#include "OstrelCore/DesignSystem/AppLogos.h"

#include <QSet>
#include <gtest/gtest.h>

using ostrel::AppLogos;

TEST(AppLogosTest, KeyLookupWithSeparatorsAndFolding)
{
    const struct {
        const char* name;
        std::optional<QString> key;
    } cases[] = {
        {"Swiggy: Food & Grocery Delivery", QStringLiteral("swiggy")},
        {"HDFC Bank MobileBanking", QStringLiteral("hdfcbank")}, {"HDFC", QStringLiteral("hdfcbank")},
        {"hdfc bank", QStringLiteral("hdfcbank")}, {"X (Twitter)", QStringLiteral("x")},
        {"Disney+ Hotstar", QStringLiteral("jiohotstar")}, {"Jio Cinema", QStringLiteral("jiohotstar")},
        {"Tez", QStringLiteral("googlepay")}, {"Grofers", QStringLiteral("blinkit")},
        {"Zoom.us", QStringLiteral("zoom")}, {"PhonePe Share", std::nullopt},
        {"Share.Market", QStringLiteral("phonepeshare")}, {"", std::nullopt}, {" \t ", std::nullopt},
        {"  Slack\t", QStringLiteral("slack")}, {"Ｓｌａｃｋ", QStringLiteral("slack")}, // full-width letters
        {"Zómato", QStringLiteral("zomato")}, // accents fold away
        {"Google Maps - Navigation", QStringLiteral("googlemaps")}, {"Netflix \u2013 Watch", QStringLiteral("netflix")},
        {"Spotify \u2014 Music", QStringLiteral("spotify")}, {"Uber | Request a ride", QStringLiteral("uber")},
        {"Telegram (beta)", QStringLiteral("telegram")},
        {"Notion-Calendar", std::nullopt}, // a dash without spaces is no separator
        {"Gmail:", QStringLiteral("gmail")},
        {"Unknown Service: Gmail", std::nullopt}, // only the text before the separator counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLogos::key(QString::fromUtf8(c.name)), c.key) << c.name;
}

TEST(AppLogosTest, Normalization)
{
    const struct {
        const char* text;
        const char* normalized;
    } cases[] = {
        {"AT&T", "atandt"},
        {"Zoom.us", "zoomus"},
        {"Disney+ Hotstar", "disneyhotstar"},
        {"ÉCOLE", "ecole"},
        {"Ｔａｔａ １ｍｇ", "tata1mg"},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLogos::normalized(QString::fromUtf8(c.text)), QString::fromUtf8(c.normalized)) << c.text;
}

TEST(AppLogosTest, TableShape)
{
    const auto& table = AppLogos::aliases();
    EXPECT_EQ(table.size(), 104u);
    QSet<QString> normalizedAliases;
    for (const auto& [key, names] : table) {
        for (const QChar c : key)
            EXPECT_TRUE(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))) << key.toStdString();
        if (key != QLatin1String("phonepeshare")) {
            EXPECT_EQ(AppLogos::normalized(names.first()), key);
        }
        for (const QString& alias : names) {
            normalizedAliases.insert(AppLogos::normalized(alias));
            EXPECT_EQ(AppLogos::key(alias), key) << alias.toStdString();
        }
    }
    EXPECT_EQ(normalizedAliases.size(), 190);
}
