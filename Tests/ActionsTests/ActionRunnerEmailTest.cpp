#include "ActionsTests/ActionRunnerFixture.h"

#include <QUrlQuery>

using namespace ostrel;

namespace {

class ActionRunnerEmail : public ActionRunnerFixture {
protected:
    Outcome email(std::optional<EmailApp> client, std::optional<QString> to, const QString& about)
    {
        return run(VoiceCommand::Email {client, std::move(to), about});
    }

    void addCard(const char* given, const char* family, QStringList emails)
    {
        platform.contacts.cards << ContactCard {
            QString::fromUtf8(given), QString::fromUtf8(family), {}, {}, {}, std::move(emails)};
    }

    QString openedValue(const char* name) const
    {
        return QUrlQuery(platform.workspace.opened.value(0))
            .queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    }
};

TEST_F(ActionRunnerEmail, TheDraftOpensInTheChosenClient)
{
    addCard("Mirta", "Ilves", {"mirta@example.org", "m.ilves@example.com"});
    struct Case {
        std::optional<EmailApp> spoken;
        EmailApp setting;
        const char* start;
        const char* name;
        QStringList needles;
    };
    const Case cases[] = {
        {EmailApp::gmail, EmailApp::mail,
            "https://mail.google.com/mail/?view=cm&fs=1&to=mirta%40example.org&su=", "Gmail", {"Compose Mail"}},
        // No client spoken: the settings' choice.
        {std::nullopt, EmailApp::outlook, "https://outlook.office.com/mail/0/deeplink/compose?to=mirta%40example.org&",
            "Outlook", {}},
        {std::nullopt, EmailApp::mail, "mailto:mirta@example.org?subject=", "Mail", {}},
    };
    for (const Case& test : cases) {
        platform.workspace.opened.clear();
        emailApp = test.setting;
        EXPECT_EQ(email(test.spoken, QStringLiteral("mirta"), QStringLiteral("lunch & plans on Friday.")),
            (Outcome {QStringLiteral("Email draft is open in %1. Check it and press Send.").arg(test.name),
                "Subject: lunch & plans on Friday", "envelope.fill", true}));
        ASSERT_EQ(platform.workspace.opened.size(), 1);
        EXPECT_TRUE(platform.workspace.opened.first().toString(QUrl::FullyEncoded).startsWith(test.start))
            << platform.workspace.opened.first().toString(QUrl::FullyEncoded).toStdString();
        EXPECT_EQ(openedValue("body"), QStringLiteral("Hi Mirta,\n\nlunch & plans on Friday.\n\nThanks,"));
        ASSERT_TRUE(runner->recent());
        EXPECT_EQ(runner->recent()->first,
            (RecentAction {RecentAction::Email {test.spoken.value_or(test.setting), "Mirta", "mirta@example.org",
                "lunch & plans on Friday", "Hi Mirta,\n\nlunch & plans on Friday.\n\nThanks,", test.needles}}));
    }
}

TEST_F(ActionRunnerEmail, WithoutAnAddressTheDraftOpensWithAHint)
{
    addCard("Mirta", "Ilves", {});
    struct Case {
        std::optional<QString> to;
        bool bookAnswers;
        const char* detail;
        const char* address; // the "to" field of the compose page
    };
    const Case cases[] = {
        {QStringLiteral("Mirta"), true, "Subject: the report. Mirta has no an email address in Contacts.", ""},
        {QStringLiteral("Lenno"), true, "Subject: the report. I couldn't find Lenno in Contacts.", ""},
        {QStringLiteral("Lenno"), false,
            "Subject: the report. Your address book (Evolution) isn't answering, so I can't find people by name.", ""},
        {std::nullopt, true, "Subject: the report", ""},
        // A spoken address that is nobody's is used as it is.
        {QStringLiteral("lenno@example.org"), true, "Subject: the report", "lenno@example.org"},
    };
    for (const Case& test : cases) {
        platform.workspace.opened.clear();
        platform.contacts.available = test.bookAnswers;
        EXPECT_EQ(email(EmailApp::gmail, test.to, QStringLiteral("the report")),
            (Outcome {"Email draft is open in Gmail. Check it and press Send.", test.detail, "envelope.fill", true}));
        EXPECT_EQ(openedValue("to"), QString::fromLatin1(test.address));
    }
    // The greeting names the person found, by their given name.
    platform.contacts.available = true;
    platform.workspace.opened.clear();
    (void)email(EmailApp::gmail, QStringLiteral("mirta ilves"), QStringLiteral("the report"));
    EXPECT_TRUE(openedValue("body").startsWith(QStringLiteral("Hi Mirta,\n\n")));
}

TEST_F(ActionRunnerEmail, ADraftThatCannotOpenIsAFailureAndRememberedNot)
{
    runner->remember({RecentAction::App {"org.gnome.Terminal", "Terminal"}});
    platform.workspace.opensAddresses = false;
    for (EmailApp client : {EmailApp::mail, EmailApp::gmail}) {
        EXPECT_EQ(email(client, std::nullopt, QStringLiteral("the report")),
            (Outcome {"Couldn't open the email", std::nullopt, "envelope", false}));
    }
    EXPECT_EQ(runner->recent()->first, (RecentAction {RecentAction::App {"org.gnome.Terminal", "Terminal"}}));
}

TEST_F(ActionRunnerEmail, TheMailLinkGoesToTheMailProgramNotThePreferredBrowser)
{
    platform.workspace.installed << platform::InstalledApplication {
        "firefox-esr", "Firefox ESR", "/usr/share/applications/firefox-esr.desktop"};
    const VoiceCommand inFirefox {VoiceCommand::InBrowser {QStringLiteral("firefox"),
        std::make_shared<VoiceCommand>(
            VoiceCommand {VoiceCommand::Email {EmailApp::mail, std::nullopt, "the report"}})}};
    EXPECT_TRUE(run(inFirefox).ok);
    EXPECT_TRUE(platform.openWith.opened.isEmpty());
    ASSERT_EQ(platform.workspace.opened.size(), 1);
    EXPECT_EQ(platform.workspace.opened.first().scheme(), QStringLiteral("mailto"));
}

TEST_F(ActionRunnerEmail, ReplacingTheDraftOpensANewOneToTheSamePerson)
{
    addCard("Mirta", "Ilves", {"mirta@example.org"});
    ASSERT_TRUE(email(EmailApp::outlook, QStringLiteral("Mirta"), QStringLiteral("the report")).ok);
    platform.workspace.opened.clear();

    // The old draft's tab is not in front, so it stays: the card says a second one opened.
    EXPECT_EQ(run(VoiceCommand::EditDraft {{DraftEdit::Kind::replace, "the budget"}}),
        (Outcome {"Opened the changed email as a new draft. Close the old one.", "Subject: the budget", "envelope.fill",
            true}));
    ASSERT_EQ(platform.workspace.opened.size(), 1);
    EXPECT_EQ(openedValue("to"), QStringLiteral("mirta@example.org"));
    EXPECT_EQ(openedValue("subject"), QStringLiteral("the budget"));
    const auto* draft = runner->recent()->first.as<RecentAction::Email>();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->subject, QStringLiteral("the budget"));
    EXPECT_EQ(draft->to, QStringLiteral("Mirta"));

    // Adding to an email needs a language model to place the words: nothing changes.
    EXPECT_FALSE(run(VoiceCommand::EditDraft {{DraftEdit::Kind::append, "and the slides"}}).ok);
    EXPECT_EQ(platform.workspace.opened.size(), 1);
    EXPECT_EQ(runner->recent()->first.as<RecentAction::Email>()->subject, QStringLiteral("the budget"));
}

TEST_F(ActionRunnerEmail, AWebDraftInFrontIsReplacedInItsPlace)
{
    addCard("Mirta", "Ilves", {"mirta@example.org"});
    ASSERT_TRUE(email(EmailApp::gmail, QStringLiteral("Mirta"), QStringLiteral("the report")).ok);
    platform.workspace.activate(runningApp(601, "org.mozilla.firefox", "Firefox"));
    platform.workspace.windowTitle = QStringLiteral("Compose Mail - me@example.org - Gmail — Mozilla Firefox");
    EXPECT_EQ(run(VoiceCommand::EditDraft {{DraftEdit::Kind::replace, "the budget"}}),
        (Outcome {"Updated the email draft. Check it and press Send.", "Subject: the budget", "envelope.fill", true}));
    const QList<platform::FakeSyntheticKeys::Press> closed {{quint32('w'), Qt::ControlModifier}};
    EXPECT_EQ(platform.syntheticKeys.presses, closed);
}

} // namespace
