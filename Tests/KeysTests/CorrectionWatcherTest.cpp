// The watcher of a field that received a dictation, polling the end of the field's text through
// the accessibility queue.
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include "Ostrel/Features/Keys/CorrectionWatcher.h"
#include "Platform/AccessibilityQueue.h"
#include "Platform/Testing/FakeAccessibility.h"

#include <gtest/gtest.h>

using ostrel::CorrectionLearner;
using ostrel::CorrectionWatcher;

namespace ostrel {

void PrintTo(const CorrectionLearner::Fix& fix, std::ostream* out)
{
    *out << fix.heard.toStdString() << " → " << fix.meant.toStdString();
}

} // namespace ostrel

namespace {

using Fix = CorrectionLearner::Fix;

class CorrectionWatcherTest : public testing::Test {
protected:
    // The focused text field, holding `value`.
    void focus(const QString& value, const QString& subrole = {})
    {
        platform::FakeAccessibility::Element field;
        field.role = QStringLiteral("AXTextField");
        field.subrole = subrole;
        field.editable = true;
        field.value = value;
        accessibility.setFocused(accessibility.add(QStringLiteral("/field"), field));
    }

    // The user edits the field; absent: its text can no longer be read.
    void type(const std::optional<QString>& value)
    {
        platform::FakeAccessibility::Element field;
        field.role = QStringLiteral("AXTextField");
        field.editable = true;
        field.value = value;
        accessibility.add(QStringLiteral("/field"), field);
    }

    std::unique_ptr<CorrectionWatcher> watch(const QString& typed, int lifetimeMs = 60000)
    {
        return std::make_unique<CorrectionWatcher>(
            queue, typed, [this](const QList<Fix>& fixes) { reports.append(fixes); }, nullptr, pollMs, lifetimeMs);
    }

    // Enough polls for any edit to have been seen.
    void pollSeveralTimes() { runFor(pollMs * 5); }

    static constexpr int pollMs = 10;
    platform::FakeAccessibility accessibility;
    platform::AccessibilityQueue queue {[this]() -> platform::Accessibility& { return accessibility; }};
    QList<QList<Fix>> reports;
};

TEST_F(CorrectionWatcherTest, ReportsEachNewEditOnceInItsOwnCall)
{
    focus(QStringLiteral("Hello. I met Kevin today"));
    const auto watcher = watch(QStringLiteral("I met Kevin today"));
    ASSERT_TRUE(watcher->isWatching());
    pollSeveralTimes();
    EXPECT_TRUE(reports.isEmpty());

    type(QStringLiteral("Hello. I met Kovan today."));
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }));
    pollSeveralTimes();
    type(QStringLiteral("Hello. I met Kovan yesterday."));
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 2; }));
    pollSeveralTimes();
    EXPECT_EQ(reports, (QList<QList<Fix>> {{{"Kevin", "Kovan"}}, {{"today", "yesterday"}}}));
}

TEST_F(CorrectionWatcherTest, WatchesOnlyAReadableFieldAfterAMultiWordDictation)
{
    const struct {
        const char* name;
        QString typed;
        QString subrole;
        bool available;
    } cases[] = {
        {"one word", QStringLiteral("Kevin"), {}, true},
        {"password field", QStringLiteral("my secret words"), QStringLiteral("AXSecureTextField"), true},
        {"no accessibility", QStringLiteral("two words"), {}, false},
    };
    for (const auto& c : cases) {
        focus(c.typed, c.subrole);
        accessibility.setAvailable(c.available);
        const auto watcher = watch(c.typed);
        EXPECT_TRUE(waitUntil([&] { return !watcher->isWatching(); })) << c.name;
    }
    accessibility.setAvailable(true);
    focus(QStringLiteral("two words"));
    accessibility.setFocused(std::nullopt);
    const auto unfocused = watch(QStringLiteral("two words"));
    EXPECT_TRUE(waitUntil([&] { return !unfocused->isWatching(); })) << "no focused field";
    pollSeveralTimes();
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(CorrectionWatcherTest, StopsWhenTheFieldCannotBeReadOrItsTimeIsUp)
{
    focus(QStringLiteral("I met Kevin"));
    const auto gone = watch(QStringLiteral("I met Kevin"));
    ASSERT_TRUE(gone->isWatching());
    type(QStringLiteral("I met Kovan"));
    type(std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return !gone->isWatching(); }));

    focus(QStringLiteral("I met Kevin"));
    const auto late = watch(QStringLiteral("I met Kevin"), pollMs * 3);
    EXPECT_TRUE(waitUntil([&] { return !late->isWatching(); }));
    type(QStringLiteral("I met Kovan"));
    pollSeveralTimes();
    EXPECT_TRUE(reports.isEmpty());
}

// A field slower to answer than the poll is read again only once it has answered: reads never pile
// up on the queue, where they would hold back every later question.
TEST_F(CorrectionWatcherTest, AFieldSlowToAnswerIsNotAskedAgainMeanwhile)
{
    focus(QStringLiteral("I met Kevin today"));
    accessibility.setReadDelay(pollMs * 10);
    const auto watcher = watch(QStringLiteral("I met Kevin today"));
    runFor(pollMs * 30);
    ASSERT_GE(accessibility.reads(), 1);
    watcher->stop();
    const int read = accessibility.reads();
    runFor(pollMs * 30);
    EXPECT_LE(accessibility.reads(), read + 1) << "only the read under way as it stopped";
}

TEST_F(CorrectionWatcherTest, ReadsOnlyTheEndOfALongField)
{
    focus(QStringLiteral("x ").repeated(3000) + QStringLiteral("see you Kevin"));
    const auto watcher = watch(QStringLiteral("see you Kevin"));
    // The typed words also stand at the start, beyond the last 4,000 characters: only the end counts,
    // and only the end is read.
    type(QStringLiteral("see you Kevin ") + QStringLiteral("x ").repeated(3000) + QStringLiteral("see you Kovan"));
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.first(), (QList<Fix> {{"Kevin", "Kovan"}}));
    EXPECT_EQ(accessibility.longestRead(), CorrectionWatcher::watchedLength);
}

} // namespace
