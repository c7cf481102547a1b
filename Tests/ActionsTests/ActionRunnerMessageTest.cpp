#include "ActionsTests/ActionRunnerFixture.h"

#include "Platform/PasteboardMarkers.h"

#include <QUrlQuery>

using namespace ostrel;

namespace {

class ActionRunnerMessage : public ActionRunnerFixture {
protected:
    Outcome message(std::optional<QString> to, std::optional<QString> text, MessageApp app = MessageApp::whatsapp)
    {
        return run(VoiceCommand::Message {app, std::move(to), std::move(text)});
    }

    void addCard(const char* given, const char* family, QStringList phones, QStringList emails = {})
    {
        platform.contacts.cards << ContactCard {
            QString::fromUtf8(given), QString::fromUtf8(family), {}, {}, std::move(phones), std::move(emails)};
    }

    std::optional<QString> clipboard() const { return platform.pasteboard.text(); }
    const RecentAction::Message* recentMessage() const
    {
        return runner->recent() ? runner->recent()->first.as<RecentAction::Message>() : nullptr;
    }
};

TEST_F(ActionRunnerMessage, TheChatOpensInTheBrowserWithTheRecipientsDigits)
{
    struct Case {
        QStringList phones;
        const char* link;
    };
    const Case cases[] = {
        {{"+44 20 7946 0958"}, "https://wa.me/442079460958?text=rock%20%26%20roll%3F%20c%2B%2B"},
        // The region (IN here) supplies the country code; a number too short is passed over.
        {{"12345", "98765 43210"}, "https://wa.me/919876543210?text=rock%20%26%20roll%3F%20c%2B%2B"},
    };
    for (const Case& test : cases) {
        platform.contacts.cards.clear();
        platform.workspace.opened.clear();
        addCard("Lenno", "Kovan", test.phones);
        EXPECT_EQ(message(QStringLiteral("lenno"), QStringLiteral("rock & roll? c++")),
            (Outcome {"Message to Lenno Kovan is ready. Press Send.", "rock & roll? c++", "message.fill", true}));
        ASSERT_EQ(platform.workspace.opened.size(), 1);
        EXPECT_EQ(platform.workspace.opened.first().toString(QUrl::FullyEncoded), QString::fromLatin1(test.link));
        EXPECT_EQ(QUrlQuery(platform.workspace.opened.first()).queryItemValue("text", QUrl::FullyDecoded),
            QStringLiteral("rock & roll? c++"));
        // Nothing is copied when the chat is chosen; the draft is remembered for follow-ups.
        EXPECT_FALSE(clipboard());
        EXPECT_EQ(recentMessage() ? *recentMessage() : RecentAction::Message {},
            (RecentAction::Message {MessageApp::whatsapp, std::nullopt, "rock & roll? c++", "Lenno Kovan"}));
    }
}

TEST_F(ActionRunnerMessage, NoRecipientAndNoTextOpensAPlainChat)
{
    EXPECT_EQ(message(std::nullopt, std::nullopt),
        (Outcome {"Message is ready. Pick a chat and press Send.", std::nullopt, "message.fill", true}));
    EXPECT_EQ(platform.workspace.opened, QList<QUrl> {QUrl("https://wa.me/")});
    ASSERT_TRUE(recentMessage());
    EXPECT_EQ(*recentMessage(), (RecentAction::Message {MessageApp::whatsapp, std::nullopt, "", std::nullopt}));
    EXPECT_TRUE(platform.contacts.queries.isEmpty());
}

TEST_F(ActionRunnerMessage, WithoutANumberTheTextWaitsOnTheClipboard)
{
    addCard("Lenno", "Kovan", {});
    struct Case {
        const char* to;
        std::optional<QString> text;
        bool bookAnswers;
        Outcome expected;
        std::optional<QString> copied;
    };
    const Case cases[] = {
        {"Mirta", QStringLiteral("see you at six"), true,
            {"WhatsApp is open: pick Mirta", "I couldn't find Mirta in Contacts. The message is on your clipboard.",
                "message", false},
            QStringLiteral("see you at six")},
        {"Mirta", QStringLiteral("see you at six"), false,
            {"WhatsApp is open: pick Mirta",
                "Your address book (Evolution) isn't answering, so I can't find people by name. The message is on your "
                "clipboard.",
                "message", false},
            QStringLiteral("see you at six")},
        {"Lenno", std::nullopt, true,
            {"WhatsApp is open: pick Lenno Kovan", "Lenno has no a phone number in Contacts.", "message", false},
            std::nullopt},
    };
    for (const Case& test : cases) {
        platform.pasteboard.clear();
        platform.workspace.opened.clear();
        platform.contacts.available = test.bookAnswers;
        EXPECT_EQ(message(QString::fromUtf8(test.to), test.text), test.expected) << test.to;
        EXPECT_EQ(clipboard(), test.copied);
        // A copy the user may paste anywhere: it enters the clipboard history like their own.
        EXPECT_FALSE(platform.pasteboard.types().contains(QString::fromLatin1(platform::ownPasteboardType)));
        ASSERT_EQ(platform.workspace.opened.size(), 1);
        EXPECT_EQ(platform.workspace.opened.first().path(), QStringLiteral("/"));
        ASSERT_TRUE(recentMessage());
    }
}

TEST_F(ActionRunnerMessage, FailuresAreReportedAndRememberNothing)
{
    addCard("Lenno", "Kovan", {"98765 43210"});
    platform.workspace.opensAddresses = false;
    EXPECT_EQ(message(QStringLiteral("Lenno"), QStringLiteral("hi")),
        (Outcome {"Couldn't open WhatsApp", "No web browser answered.", "message", false}));
    EXPECT_FALSE(runner->recent());

    platform.workspace.opensAddresses = true;
    EXPECT_EQ(message(QStringLiteral("Lenno"), QStringLiteral("hi"), MessageApp::messages),
        (Outcome {"Text messages can't be sent from this computer",
            "Say “WhatsApp” in the command to prepare it there.", "message", false}));
    EXPECT_TRUE(platform.workspace.opened.isEmpty());
    EXPECT_FALSE(clipboard());
    EXPECT_FALSE(runner->recent());
}

TEST_F(ActionRunnerMessage, TheDraftCanBeCancelledOnlyInItsOwnBox)
{
    addCard("Lenno", "Kovan", {"98765 43210"});
    ASSERT_TRUE(message(QStringLiteral("Lenno"), QStringLiteral("running late")).ok);
    EXPECT_TRUE(runner->hasRecentDraft());

    // An unrelated field in the browser: nothing is touched.
    platform.workspace.activate(runningApp(201, "org.mozilla.firefox", "Firefox"));
    platform::FakeAccessibility::Element field;
    field.role = QStringLiteral("AXTextArea");
    field.editable = true;
    field.value = QStringLiteral("my own notes");
    const auto element = platform.accessibility.add(QStringLiteral("/field"), field);
    platform.accessibility.setFocused(element);
    EXPECT_FALSE(run(VoiceCommand::CancelDraft {}).ok);
    EXPECT_TRUE(platform.syntheticKeys.presses.isEmpty());
    EXPECT_TRUE(runner->hasRecentDraft());

    // The chat's own box, holding the prepared text: it is emptied.
    field.value = QStringLiteral("running late");
    platform.accessibility.setFocused(platform.accessibility.add(QStringLiteral("/field"), field));
    EXPECT_EQ(run(VoiceCommand::CancelDraft {}),
        (Outcome {"Removed the message to Lenno Kovan", "Nothing was sent.", "trash", true}));
    EXPECT_EQ(platform.syntheticKeys.presses.size(), 2);
    EXPECT_FALSE(runner->hasRecentDraft());
}

} // namespace
