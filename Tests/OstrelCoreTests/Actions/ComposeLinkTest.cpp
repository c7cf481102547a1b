#include "Support/QStringPrinter.h"

#include "OstrelCore/Actions/ComposeLink.h"
#include "OstrelCore/Actions/EmailDraft.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(ComposeLink, EachClientsLinkCarriesItsFieldsInOrder)
{
    struct Case {
        EmailApp client;
        std::optional<QString> address;
        const char* expected;
    };
    const Case cases[] = {
        {EmailApp::mail, QStringLiteral("mirta@example.org"),
            "mailto:mirta@example.org?subject=Lunch%20%26%20plans&body=Hi%20Mirta%2C%0A%0Ac%2B%2B%3Dfun%3F"},
        {EmailApp::mail, std::nullopt, "mailto:?subject=Lunch%20%26%20plans&body=Hi%20Mirta%2C%0A%0Ac%2B%2B%3Dfun%3F"},
        {EmailApp::gmail, QStringLiteral("mirta@example.org"),
            "https://mail.google.com/mail/"
            "?view=cm&fs=1&to=mirta%40example.org&su=Lunch%20%26%20plans&body=Hi%20Mirta%2C%0A%0Ac%2B%2B%3Dfun%3F"},
        {EmailApp::outlook, std::nullopt,
            "https://outlook.office.com/mail/0/deeplink/"
            "compose?to=&subject=Lunch%20%26%20plans&body=Hi%20Mirta%2C%0A%0Ac%2B%2B%3Dfun%3F"},
    };
    for (const Case& test : cases) {
        const QUrl link = ComposeLink::of(
            test.client, test.address, QStringLiteral("Lunch & plans"), QStringLiteral("Hi Mirta,\n\nc++=fun?"));
        EXPECT_EQ(link.toString(QUrl::FullyEncoded), QString::fromLatin1(test.expected));
        // Read back, every value is exactly what was written: nothing split or swallowed.
        const QUrlQuery query(link);
        EXPECT_EQ(query.queryItemValue(test.client == EmailApp::gmail ? "su" : "subject", QUrl::FullyDecoded),
            QStringLiteral("Lunch & plans"));
        EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), QStringLiteral("Hi Mirta,\n\nc++=fun?"));
    }
}

TEST(ComposeLink, AnAddressCannotAddQueryItemsOrEndTheLink)
{
    const QUrl link = ComposeLink::of(EmailApp::mail, QStringLiteral("a@example.org?bcc=spy@example.org#x"),
        QStringLiteral("S"), QStringLiteral("B"));
    EXPECT_EQ(link.path(QUrl::FullyDecoded), QStringLiteral("a@example.org?bcc=spy@example.org#x"));
    EXPECT_EQ(QUrlQuery(link).queryItems().size(), 2);
    EXPECT_FALSE(QUrlQuery(link).hasQueryItem(QStringLiteral("bcc")));
    EXPECT_FALSE(link.hasFragment());

    const QUrl web = ComposeLink::of(EmailApp::outlook, QStringLiteral("a@example.org&cc=spy@example.org"),
        QStringLiteral("S"), QStringLiteral("B"));
    EXPECT_FALSE(QUrlQuery(web).hasQueryItem(QStringLiteral("cc")));
    EXPECT_EQ(
        QUrlQuery(web).queryItemValue("to", QUrl::FullyDecoded), QStringLiteral("a@example.org&cc=spy@example.org"));
}

TEST(ComposeLink, NeedlesAndNames)
{
    EXPECT_EQ(ComposeLink::needles(EmailApp::mail), QStringList());
    EXPECT_EQ(ComposeLink::needles(EmailApp::gmail), QStringList {"Compose Mail"});
    EXPECT_EQ(ComposeLink::needles(EmailApp::outlook), QStringList());
    EXPECT_EQ(ComposeLink::clientName(EmailApp::mail), QStringLiteral("Mail"));
    EXPECT_EQ(ComposeLink::clientName(EmailApp::outlook), QStringLiteral("Outlook"));
}

TEST(EmailDraft, ThePlainDraft)
{
    struct Case {
        std::optional<QString> to;
        const char* about;
        const char* firstName;
        EmailDraft expected;
    };
    const QString longTopic = QStringLiteral("the quarterly numbers and why the north office missed its target again");
    const Case cases[] = {
        {QStringLiteral("Mirta"), " lunch on Friday. ", "Lenno",
            {"lunch on Friday", "Hi Mirta,\n\n lunch on Friday. \n\nThanks,\nLenno"}},
        {std::nullopt, "the report", "", {"the report", "Hi,\n\nthe report\n\nThanks,"}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(EmailDraft::plain(test.to, QString::fromUtf8(test.about), QString::fromUtf8(test.firstName)),
            test.expected);

    const EmailDraft shortened = EmailDraft::plain(std::nullopt, longTopic, QString());
    EXPECT_EQ(shortened.subject, longTopic.left(57) + QStringLiteral("…"));
    EXPECT_EQ(EmailDraft::plain(std::nullopt, longTopic.left(60), QString()).subject, longTopic.left(60));
}

} // namespace
