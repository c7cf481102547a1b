// Lookups run beside the event loop and answer on its thread, whatever the book takes.
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include "Platform/ContactsLookup.h"
#include "Platform/Testing/FakeContacts.h"

#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

using ostrel::ContactCard;
using ostrel::ContactPerson;
using platform::ContactAnswer;

namespace {

// A book that holds every name lookup until the test lets it go, as a book starting up does.
class HeldBook final : public platform::Contacts {
public:
    bool isAvailable() override { return true; }
    std::optional<QList<ContactCard>> matchingName(const QString&) override
    {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        lookingUp.release();
        // Bounded, so a lookup wrongly made on the main thread fails the test instead of hanging it.
        (void)letGo.tryAcquire(1, 30000);
        return QList<ContactCard> {{"Lenno", "Kovan", {}, {}, {"+44 20 7946 0958"}, {}}};
    }
    bool enumerate(const std::function<bool(const ContactCard&)>&) override { return true; }

    QSemaphore lookingUp;
    QSemaphore letGo;
    std::atomic<bool> onMainThread {true};
};

const ContactPerson lenno {"Lenno Kovan", "Lenno", {"+44 20 7946 0958"}, {}};

TEST(ContactsLookup, AHeldBookLeavesTheEventLoopRunningAndAnswersOnItsThread)
{
    HeldBook book;
    platform::ContactsLookup lookup(book);
    std::optional<ContactAnswer> answer;
    bool answeredOnMainThread = false;
    lookup.find(QStringLiteral("Lenno"), [&](const ContactAnswer& found) {
        answer = found;
        answeredOnMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });

    ASSERT_TRUE(book.lookingUp.tryAcquire(1, 10000));
    EXPECT_FALSE(book.onMainThread);
    // The loop keeps serving timers while the book holds the lookup.
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(waitUntil([&] { return ticked; }));
    EXPECT_FALSE(answer);

    book.letGo.release();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answeredOnMainThread);
    EXPECT_EQ(*answer, (ContactAnswer {true, lenno}));
}

TEST(ContactsLookup, AnAnswerStillOnItsWayWhenTheLookupGoesIsDropped)
{
    HeldBook book;
    bool answered = false;
    {
        platform::ContactsLookup lookup(book);
        lookup.find(QStringLiteral("Lenno"), [&](const ContactAnswer&) { answered = true; });
        ASSERT_TRUE(book.lookingUp.tryAcquire(1, 10000));
        book.letGo.release();
        // Going, the lookup waits for the book; the answer it queued must not arrive afterwards.
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

TEST(ContactsLookup, TellsWhetherTheBookAnsweredWhenNobodyIsFound)
{
    struct Case {
        bool bookAnswers;
        const char* name;
        ContactAnswer expected;
    };
    const Case cases[] = {
        {true, "Lenno", {true, lenno}},
        {true, "Mirta", {true, std::nullopt}},
        {false, "Lenno", {false, std::nullopt}},
    };
    platform::FakeContacts book;
    book.cards = {{"Lenno", "Kovan", {}, {}, {"+44 20 7946 0958"}, {}}};
    platform::ContactsLookup lookup(book);
    for (const Case& test : cases) {
        book.available = test.bookAnswers;
        std::optional<ContactAnswer> answer;
        lookup.find(QString::fromUtf8(test.name), [&](const ContactAnswer& found) { answer = found; });
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); })) << test.name;
        EXPECT_EQ(*answer, test.expected) << test.name << " " << test.bookAnswers;
    }
}

// The answer to whether the book answers is kept: none until the book first said, then its last
// word, from a refresh or a lookup. A refresh while one waits on the book is not asked twice.
TEST(ContactsLookup, KeepsTheBooksLastAnswerAndAsksAgainOnlyWhenItHasOne)
{
    platform::FakeContacts book;
    book.available = false;
    platform::ContactsLookup lookup(book);
    EXPECT_EQ(lookup.bookAnswers().untracked(), std::nullopt);
    lookup.refresh();
    lookup.refresh();
    ASSERT_TRUE(waitUntil([&] { return lookup.bookAnswers().untracked().has_value(); }));
    EXPECT_EQ(lookup.bookAnswers().untracked(), false);
    runFor(50);
    EXPECT_EQ(book.availabilityChecks, 1);

    book.available = true;
    std::optional<ContactAnswer> answer;
    lookup.find(QStringLiteral("Nobody"), [&](const ContactAnswer& found) { answer = found; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(lookup.bookAnswers().untracked(), true);

    book.available = false;
    lookup.refresh();
    EXPECT_TRUE(waitUntil([&] { return lookup.bookAnswers().untracked() == false; }));
}

// Hint names come from the book's own rule, off the event loop: the full name, the given name and
// the nickname of each card, once each whatever their case, the limit tested after each card.
TEST(ContactsLookup, GivesTheNamesForTheRecogniser)
{
    platform::FakeContacts book;
    book.cards
        = {{"Lenno", "Kovan", "Len", {}, {}, {}}, {"lenno", "Mirta", {}, {}, {}, {}}, {"Tavi", {}, {}, {}, {}, {}}};
    platform::ContactsLookup lookup(book);
    std::optional<QStringList> names;
    lookup.namesForHints(1, [&](const QStringList& found) { names = found; });
    ASSERT_TRUE(waitUntil([&] { return names.has_value(); }));
    EXPECT_EQ(*names, (QStringList {"Lenno Kovan", "Lenno", "Len"}));
    names.reset();
    lookup.namesForHints(300, [&](const QStringList& found) { names = found; });
    ASSERT_TRUE(waitUntil([&] { return names.has_value(); }));
    EXPECT_EQ(*names, (QStringList {"Lenno Kovan", "Lenno", "Len", "lenno Mirta", "Tavi"}));
}

} // namespace
