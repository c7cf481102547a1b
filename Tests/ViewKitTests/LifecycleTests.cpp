// Appear, disappear, change and task handlers as views come and go.
#include "InteractionTesting.h"

#include <QStringList>

using namespace viewkit;
using namespace viewkit::test;

TEST(Lifecycle, ViewsAppearOnceAndDisappearWhenRemovedOrWithTheirHost) {
    QStringList log;
    auto showDetail = observed(true);
    auto counter = observed(0);
    {
        Shown shown([&] {
            return VStack(0, {Text(QString::number(counter->get()))
                                  .onAppear([&] { log << "list+"; })
                                  .onDisappear([&] { log << "list-"; }),
                              showDetail->get() ? Text("detail").onAppear([&] { log << "detail+"; }).onDisappear([&] { log << "detail-"; })
                                                : EmptyView()});
        });
        EXPECT_EQ(log, QStringList({"list+", "detail+"}));
        counter->set(1);  // a rebuild that keeps both views
        shown.driver.wait(0);
        EXPECT_EQ(log, QStringList({"list+", "detail+"}));
        showDetail->set(false);
        shown.driver.wait(0);
        showDetail->set(true);
        shown.driver.wait(0);
        EXPECT_EQ(log, QStringList({"list+", "detail+", "detail-", "detail+"}));
        log.clear();
    }
    log.sort();
    EXPECT_EQ(log, QStringList({"detail-", "list-"}));
}

TEST(Lifecycle, OnChangeSeesChangesOnlyWithOldAndNewValues) {
    auto value = observed(1);
    auto other = observed(0);
    std::vector<std::pair<int, int>> changes;
    Shown shown([&] {
        return Text(QString::number(other->get())).onChange<int>(value->get(), [&](const int& a, const int& b) { changes.emplace_back(a, b); });
    });
    EXPECT_TRUE(changes.empty()) << "the first value is no change";
    other->set(5);  // a rebuild with the same value
    shown.driver.wait(0);
    EXPECT_TRUE(changes.empty());
    value->set(2);
    shown.driver.wait(0);
    value->set(7);
    shown.driver.wait(0);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 2}, {2, 7}}));
}

TEST(Lifecycle, TasksRunWhileTheirViewIsShownAndRestartWhenTheirKeyChanges) {
    auto key = observed(QStringLiteral("a"));
    auto shownTask = observed(true);
    QStringList log;
    std::vector<Task> started;
    Shown shown([&] {
        return shownTask->get() ? Text("t").task(key->get(), [&, k = key->get()](Task task) {
            started.push_back(task);
            log << "start " + k;
            task.sleep(30, [&log, k] { log << "woke " + k; });
        })
                                : EmptyView();
    });
    ASSERT_EQ(started.size(), 1u);
    shown.driver.wait(80);
    EXPECT_EQ(log, QStringList({"start a", "woke a"}));

    // A new key cancels the running task before its sleep ends and starts another.
    started[0].sleep(30, [&] { log << "must not run"; });
    key->set("b");
    shown.driver.wait(0);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_TRUE(started[0].isCancelled());
    EXPECT_FALSE(started[1].isCancelled());
    shown.driver.wait(80);
    EXPECT_EQ(log, QStringList({"start a", "woke a", "start b", "woke b"}));

    // Going away cancels it.
    started[1].sleep(30, [&] { log << "must not run"; });
    shownTask->set(false);
    shown.driver.wait(80);
    EXPECT_TRUE(started[1].isCancelled());
    EXPECT_EQ(log.size(), 4);
}

TEST(Lifecycle, DelayedStepsRunOnceUnlessCancelled) {
    int ran = 0;
    DelayedStep kept = runAfter(20, [&] { ++ran; });
    DelayedStep cancelled = runAfter(20, [&] { ran += 100; });
    EXPECT_TRUE(cancelled.isPending());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());
    {
        DelayedStep dropped = runAfter(20, [&] { ran += 1000; });
    }
    // A later step that runs shows that every earlier one had its time.
    bool later = false;
    DelayedStep marker = runAfter(40, [&] { later = true; });
    ASSERT_TRUE(waitUntil([&] { return later; }));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(kept.isPending());
}
