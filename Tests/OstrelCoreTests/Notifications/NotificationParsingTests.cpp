#include "Support/QStringPrinter.h"
#include "OstrelCore/Notifications/NotificationRecord.h"
#include "OstrelCore/Notifications/NotificationParsing.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

CapturedBanner banner(const QString& summary, std::optional<QString> title = std::nullopt,
    std::optional<QString> subtitle = std::nullopt, std::optional<QString> body = std::nullopt)
{
    return {std::nullopt, summary, std::move(title), std::move(subtitle), std::move(body)};
}

} // namespace

TEST(NotificationParsingTest, AppNameFromTheSummary)
{
    const struct {
        CapturedBanner banner;
        const char* name;
    } cases[] = {
        {banner(u"Slack, Anna, Lunch?"_s, u"Anna"_s, std::nullopt, u"Lunch?"_s), "Slack"},
        // The title located after ", " keeps a name that holds a comma.
        {banner(u"Foo, Inc., Build passed, all green"_s, u"Build passed"_s), "Foo, Inc."},
        // The first present text decides, even when it is the body.
        {banner(u"Mail , Invoice"_s, u""_s, std::nullopt, u"Invoice"_s), "Mail"},
        // Title not found: the text before the first comma.
        {banner(u"\tCalendar\t, Standup in 5 minutes"_s, u"Elsewhere"_s), "Calendar"},
        {banner(u"  Just a summary  "_s), "Just a summary"},
        {banner(u",,Leading, commas"_s), "Leading"},
        {banner(u""_s), "Notification"},
        {banner(u" , second"_s), "Notification"},
        // Nothing before the title: the first comma piece, trimmed.
        {banner(u", Title"_s, u"Title"_s), "Title"},
        // Line breaks are not trimmed.
        {banner(u"\nMessages, Hi"_s, u"Hi"_s), "\nMessages"},
    };
    for (const auto& [b, name] : cases)
        EXPECT_EQ(NotificationParsing::appName(b), QString::fromUtf8(name)) << b.summary.toStdString();
}

TEST(NotificationParsingTest, DedupKeys)
{
    const QDateTime at(QDate(2024, 1, 1), QTime(0, 1, 59), QTimeZone::utc());
    const qint64 minute = at.toSecsSinceEpoch() / 60;
    CapturedBanner b = banner(u"Slack, Hi"_s, u" Hi "_s, u"ignored"_s, u"Body"_s);
    EXPECT_EQ(NotificationParsing::dedupKey(b, u"Slack"_s, at), u"text:Slack| Hi |Body|%1"_s.arg(minute));
    b.subtitle = u"different"_s;
    EXPECT_EQ(NotificationParsing::dedupKey(b, u"Slack"_s, at), u"text:Slack| Hi |Body|%1"_s.arg(minute));
    EXPECT_EQ(
        NotificationParsing::dedupKey(b, u"Slack"_s, at.addSecs(1)), u"text:Slack| Hi |Body|%1"_s.arg(minute + 1));
    b.identifier = u""_s;
    EXPECT_TRUE(NotificationParsing::dedupKey(b, u"Slack"_s, at).startsWith(u"text:"_s));
    b.identifier = u"abc|1"_s;
    EXPECT_EQ(NotificationParsing::dedupKey(b, u"Slack"_s, at), u"id:abc|1"_s);
    // Before 1970 the minute count truncates toward zero.
    const QDateTime early(QDate(1969, 12, 31), QTime(23, 59, 30), QTimeZone::utc());
    EXPECT_TRUE(NotificationParsing::dedupKey(banner(u"A"_s), u"A"_s, early).endsWith(u"||0"_s));
}

TEST(NotificationParsingTest, VerificationCodes)
{
    const std::pair<const char*, std::optional<const char*>> cases[] = {
        {"Your code is 482913", "482913"},
        {"Your CODE: 1234.", "1234"},
        {"482913 is your OTP", "482913"},
        {"Use 2024 then 5931 to log in (login)", "5931"},
        {"Verification 1999", std::nullopt},
        {"Your code is 123", std::nullopt},
        {"Your code is 123456789", std::nullopt},
        {"PIN 12-3456", std::nullopt},
        {"Code 1.5000", std::nullopt},
        {"code due 2024-05-06", std::nullopt},
        {"code 12:3456 or /4567", std::nullopt},
        {"code 1,234,567", std::nullopt},
        {"Payment of 4821 received", std::nullopt},
        {"Pinned message 4821", "4821"},
        {"Your 2fa token: ٤٨٢٩١٣", "٤٨٢٩١٣"},
        {"one time code 0042", "0042"},
    };
    for (const auto& [text, code] : cases) {
        const std::optional<QString> expected = code ? std::optional(QString::fromUtf8(*code)) : std::nullopt;
        EXPECT_EQ(NotificationParsing::verificationCode(QString::fromUtf8(text)), expected) << text;
    }
}

TEST(NotificationParsingTest, ARecordsCodeReadsItsPresentTexts)
{
    NotificationRecord record;
    record.title = u"Bank"_s;
    record.body = u"Your one-time passcode is 908172"_s;
    EXPECT_EQ(record.code(), u"908172"_s);
    // The texts are joined with a space, so a keyword in the title counts for a number in the body.
    record.title = u"Login"_s;
    record.body = u"8675309"_s;
    EXPECT_EQ(record.code(), u"8675309"_s);
    record.title.reset();
    EXPECT_EQ(record.code(), std::nullopt);
}
