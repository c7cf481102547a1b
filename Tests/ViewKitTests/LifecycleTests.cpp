// Appear, disappear, change and task handlers as views come and go.
#include "InteractionTesting.h"

#include "ViewKit/HostingWindow.h"

#include <QStringList>

using namespace viewkit;
using namespace viewkit::test;

namespace {

// Turns the event loop until a step started now and due after `milliseconds` has run: every step
// due earlier has had its time by then, however late the process got the processor.
[[nodiscard]] bool runStepsDueWithin(int milliseconds)
{
    bool later = false;
    DelayedStep marker = runAfter(milliseconds, [&] { later = true; });
    return waitUntil([&] { return later; });
}

} // namespace

TEST(Lifecycle, ViewsAppearOnceAndDisappearWhenRemovedOrWithTheirHost)
{
    QStringList log;
    auto showDetail = observed(true);
    auto counter = observed(0);
    {
        Shown shown([&] {
            return VStack(0,
                {Text(QString::number(counter->get())).onAppear([&] { log << "list+"; }).onDisappear([&] {
                     log << "list-";
                 }),
                    showDetail->get()
                        ? Text("detail").onAppear([&] { log << "detail+"; }).onDisappear([&] { log << "detail-"; })
                        : EmptyView()});
        });
        EXPECT_EQ(log, QStringList({"list+", "detail+"}));
        counter->set(1); // a rebuild that keeps both views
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

TEST(Lifecycle, OnChangeSeesChangesOnlyWithOldAndNewValues)
{
    auto value = observed(1);
    auto other = observed(0);
    std::vector<std::pair<int, int>> changes;
    Shown shown([&] {
        return Text(QString::number(other->get())).onChange<int>(value->get(), [&](const int& a, const int& b) {
            changes.emplace_back(a, b);
        });
    });
    EXPECT_TRUE(changes.empty()) << "the first value is no change";
    other->set(5); // a rebuild with the same value
    shown.driver.wait(0);
    EXPECT_TRUE(changes.empty());
    value->set(2);
    shown.driver.wait(0);
    value->set(7);
    shown.driver.wait(0);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>> {{1, 2}, {2, 7}}));
}

TEST(Lifecycle, TasksRunWhileTheirViewIsShownAndRestartWhenTheirKeyChanges)
{
    auto key = observed(QStringLiteral("a"));
    auto shownTask = observed(true);
    QStringList log;
    std::vector<Task> started;
    Shown shown([&] {
        return shownTask->get() ? Text("t").task(key->get(),
                   [&, k = key->get()](Task task) {
                       started.push_back(task);
                       log << "start " + k;
                       task.sleep(30, [&log, k] { log << "woke " + k; });
                   })
                                : EmptyView();
    });
    ASSERT_EQ(started.size(), 1u);
    ASSERT_TRUE(runStepsDueWithin(40));
    EXPECT_EQ(log, QStringList({"start a", "woke a"}));

    // A new key cancels the running task before its sleep ends and starts another.
    started[0].sleep(30, [&] { log << "must not run"; });
    key->set("b");
    shown.driver.wait(0);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_TRUE(started[0].isCancelled());
    EXPECT_FALSE(started[1].isCancelled());
    ASSERT_TRUE(runStepsDueWithin(40));
    EXPECT_EQ(log, QStringList({"start a", "woke a", "start b", "woke b"}));

    // Going away cancels it.
    started[1].sleep(30, [&] { log << "must not run"; });
    shownTask->set(false);
    shown.driver.wait(0);
    ASSERT_TRUE(runStepsDueWithin(40));
    EXPECT_TRUE(started[1].isCancelled());
    EXPECT_EQ(log.size(), 4);
}

TEST(Lifecycle, TasksStopWhileTheirHostIsOffScreenAndStartAgainWhenItShows)
{
    // The ways a hosted view leaves the screen while staying in its tree.
    using Root = std::function<View()>;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>(Root, HostingView*&)> make;
        std::function<void(QWidget&)> hide;
    };
    const auto alone = [](Root root, HostingView*& view) {
        auto made = std::make_unique<HostingView>(std::move(root));
        view = made.get();
        return std::unique_ptr<QWidget>(std::move(made));
    };
    const std::vector<Case> cases = {
        {"the view hidden", alone, [](QWidget& w) { w.hide(); }},
        {"its window closed",
            [](Root root, HostingView*& view) {
                auto made = std::make_unique<HostingWindow>(std::move(root), WindowOptions {.title = "Tasks"});
                view = made.get();
                return std::unique_ptr<QWidget>(std::move(made));
            },
            [](QWidget& w) { w.close(); }},
        {"the window holding it hidden",
            [](Root root, HostingView*& view) {
                auto window = std::make_unique<QWidget>();
                view = new HostingView(std::move(root), window.get());
                view->resize(300, 200);
                return window;
            },
            [](QWidget& w) { w.hide(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tick = observed(0);
        std::vector<Task> started;
        int appeared = 0;
        int woke = 0;
        HostingView* view = nullptr;
        const std::unique_ptr<QWidget> window = c.make(
            [&] {
                return Text(QString::number(tick->get())).onAppear([&] { ++appeared; }).task([&](Task task) {
                    started.push_back(task);
                    task.sleep(10, [&] { ++woke; });
                });
            },
            view);
        window->resize(300, 200);
        window->show();
        ViewDriver driver(*view);
        ASSERT_EQ(started.size(), 1u);

        c.hide(*window);
        EXPECT_TRUE(started[0].isCancelled());
        // Updates while off screen start nothing, and the cancelled sleep never wakes (a later
        // step that runs shows it had its time).
        tick->set(1);
        ASSERT_TRUE(runStepsDueWithin(40));
        EXPECT_NE(driver.find("1"), nullptr);
        EXPECT_EQ(started.size(), 1u);
        EXPECT_EQ(woke, 0);

        window->show();
        ASSERT_EQ(started.size(), 2u);
        EXPECT_FALSE(started[1].isCancelled());
        EXPECT_TRUE(waitUntil([&] { return woke == 1; }));
        // Only tasks stop: the view did not disappear and appear again.
        EXPECT_EQ(appeared, 1);
    }
}

TEST(Lifecycle, DelayedStepsRunOnceUnlessCancelled)
{
    int ran = 0;
    DelayedStep kept = runAfter(20, [&] { ++ran; });
    DelayedStep cancelled = runAfter(20, [&] { ran += 100; });
    EXPECT_TRUE(cancelled.isPending());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());
    {
        DelayedStep dropped = runAfter(20, [&] { ran += 1000; });
    }
    ASSERT_TRUE(runStepsDueWithin(40));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(kept.isPending());
}
