#include "Support/QStringPrinter.h"

#include "OstrelCore/Actions/ContactMatcher.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

ContactCard card(const char* given, const char* family, QStringList phones = {}, const char* nickname = "",
    const char* organization = "")
{
    return {QString::fromUtf8(given), QString::fromUtf8(family), QString::fromUtf8(nickname),
        QString::fromUtf8(organization), std::move(phones), {}};
}

TEST(ContactMatcher, ThePersonsNames)
{
    struct Case {
        ContactCard card;
        const char* name;
        const char* givenName;
    };
    const Case cases[] = {
        {card("Lenno", "Kovan"), "Lenno Kovan", "Lenno"},
        {card("", "Kovan"), "Kovan", "Kovan"},
        {card("", "", {}, "Mirta"), "Mirta", "Mirta"},
        {card("", "", {}, "", "Kovan Freight"), "Kovan Freight", "Kovan Freight"},
        {card("", "", {}, "", ""), "", ""},
    };
    for (const Case& test : cases) {
        const ContactPerson person = ContactMatcher::person(test.card);
        EXPECT_EQ(person.name, QString::fromUtf8(test.name));
        EXPECT_EQ(person.givenName, QString::fromUtf8(test.givenName));
    }
}

TEST(ContactMatcher, TheBestCandidate)
{
    const ContactCard kovan = card("Lenno", "Kovan");
    const ContactCard mirta = card("Lenno", "Mirta", {"+44 20 7946 0958"});
    const ContactCard kovanWithPhone = card("Lenno", "Kovan", {"98765 43210"});
    struct Case {
        QList<ContactCard> candidates;
        const char* spoken;
        ContactCard expected;
    };
    const Case cases[] = {
        // A phone number breaks the tie (3 against 2).
        {{kovan, mirta}, "Lenno", mirta},
        // Equal scores keep the book's order.
        {{kovanWithPhone, mirta}, "lenno", kovanWithPhone},
        // The whole name outweighs a phone number.
        {{mirta, kovan}, "LENNO KOVAN", kovan},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ContactMatcher::best(test.candidates, QString::fromUtf8(test.spoken)), test.expected) << test.spoken;
    EXPECT_FALSE(ContactMatcher::best({}, QStringLiteral("Lenno")));
}

TEST(ContactMatcher, FirstWord)
{
    EXPECT_EQ(ContactMatcher::firstWord(QStringLiteral("  Lenno  Mirta")), QStringLiteral("Lenno"));
    EXPECT_EQ(ContactMatcher::firstWord(QStringLiteral("   ")), QStringLiteral("   "));
}

TEST(ContactMatcher, HintsStopAfterTheCardThatReachesTheLimitAndDropRepeats)
{
    ContactMatcher::Hints hints;
    EXPECT_FALSE(hints.add(card("Lenno", "Kovan", {}, "Len"), 1));
    EXPECT_EQ(hints.names(), (QStringList {"Lenno Kovan", "Lenno", "Len"}));

    ContactMatcher::Hints repeats;
    EXPECT_TRUE(repeats.add(card("mirta", ""), 10));
    EXPECT_TRUE(repeats.add(card("Mirta", "Ilves", {}, "M"), 10));
    EXPECT_EQ(repeats.names(), (QStringList {"mirta", "Mirta Ilves"}));
}

} // namespace
