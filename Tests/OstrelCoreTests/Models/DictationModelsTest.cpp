#include "Support/QStringPrinter.h"

#include "OstrelCore/Models/AppKind.h"
#include "OstrelCore/Models/Snippet.h"
#include "OstrelCore/Models/ToneStyle.h"

#include <QJsonDocument>
#include <QSet>
#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(ToneStyle, roundTripsItsRawValues)
{
    const QStringList raw {"formal", "casual", "very_casual"};
    for (std::size_t i = 0; i < allCases<ToneStyle>.size(); ++i) {
        EXPECT_EQ(toString(allCases<ToneStyle>[i]), raw[qsizetype(i)]);
        EXPECT_EQ(fromString<ToneStyle>(raw[qsizetype(i)]), allCases<ToneStyle>[i]);
    }
    for (const char* other : {"Casual", "veryCasual", "very casual", ""})
        EXPECT_EQ(fromString<ToneStyle>(other), std::nullopt) << other;
    EXPECT_EQ(label(ToneStyle::veryCasual), "Very casual");
    EXPECT_EQ(example(ToneStyle::casual), "Sounds good. See you at 5");
}

TEST(AppKind, roundTripsItsRawValuesAndKnowsItsTexts)
{
    const QStringList raw {"messaging", "email", "documents", "other"};
    for (std::size_t i = 0; i < allCases<AppKind>.size(); ++i) {
        EXPECT_EQ(toString(allCases<AppKind>[i]), raw[qsizetype(i)]);
        EXPECT_EQ(fromString<AppKind>(raw[qsizetype(i)]), allCases<AppKind>[i]);
    }
    EXPECT_EQ(fromString<AppKind>("Email"), std::nullopt);
    EXPECT_EQ(label(AppKind::documents), "Documents and notes");
    EXPECT_EQ(examples(AppKind::messaging), "WhatsApp, Slack, Telegram, Discord, Signal");
    EXPECT_EQ(defaultTone(AppKind::messaging), ToneStyle::casual);
    for (const AppKind kind : {AppKind::email, AppKind::documents, AppKind::other})
        EXPECT_EQ(defaultTone(kind), ToneStyle::formal);
}

TEST(AppKind, comesFromTheIdentifierElseFromTheWindowTitle)
{
    const std::optional<QString> none;
    const struct {
        std::optional<QString> bundleID;
        std::optional<QString> title;
        AppKind expected;
    } cases[] = {
        {"com.apple.mail", "Slack notifications", AppKind::email},
        {"com.tinyspeck.slackmacgap", none, AppKind::messaging},
        {"org.whispersystems.signal-desktop", "Notes", AppKind::messaging},
        {"md.obsidian", "Inbox", AppKind::documents},
        {"com.google.Chrome", "Inbox (3) - Gmail", AppKind::email},
        {"org.mozilla.firefox", "Compose Mail", AppKind::email},
        {"org.mozilla.firefox", "Team chat | Slack | Notion", AppKind::messaging},
        {"org.mozilla.firefox", "Plan - Google Docs", AppKind::documents},
        {"org.mozilla.firefox", "docs.google.com/document/d/1", AppKind::documents},
        {"COM.APPLE.MAIL", none, AppKind::other},
        {"COM.APPLE.MAIL", "WhatsApp", AppKind::messaging},
        {"org.mozilla.firefox", none, AppKind::other},
        {"org.mozilla.firefox", "", AppKind::other},
        {"org.mozilla.firefox", "News", AppKind::other},
        {none, "Gmail", AppKind::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appKindOf(c.bundleID, c.title), c.expected)
            << c.bundleID.value_or("-").toStdString() << " / " << c.title.value_or("-").toStdString();
}

TEST(Snippet, encodesAsTriggerAndTextAndNeedsBothToDecode)
{
    const Snippet snippet {"My Address", "12 Example Street"};
    EXPECT_EQ(snippet.id(), "my address");
    const QJsonObject json = snippet.toJson();
    EXPECT_EQ(json.size(), 2);
    EXPECT_EQ(json.value("trigger").toString(), "My Address");
    EXPECT_EQ(json.value("text").toString(), "12 Example Street");
    EXPECT_EQ(Snippet::fromJson(json), snippet);

    const char* broken[] = {
        R"({"trigger": "brb"})",
        R"({"text": "be right back"})",
        R"({"trigger": "brb", "text": 5})",
        R"({"trigger": null, "text": "x"})",
        R"({})",
    };
    for (const char* text : broken)
        EXPECT_EQ(Snippet::fromJson(QJsonDocument::fromJson(text).object()), std::nullopt) << text;
}

TEST(Snippet, comparesAndHashesBothFields)
{
    const Snippet a {"brb", "be right back"};
    EXPECT_EQ(a, (Snippet {"brb", "be right back"}));
    EXPECT_NE(a, (Snippet {"BRB", "be right back"}));
    EXPECT_NE(a, (Snippet {"brb", "back soon"}));
    const QSet<Snippet> set {a, Snippet {"brb", "be right back"}, Snippet {"brb", "back soon"}};
    EXPECT_EQ(set.size(), 2);
}

} // namespace
