// The 2-s memory loop on a real model and notch controller: it runs only while the open panel
// shows the memory view or the rewind tab's memory tile, and no sample is read while the panel is
// closed or shows anything else. The tile shows the largest application alone, and asks no more;
// moving between the tile and the memory view begins a round for the view coming in at once.
#include "Ostrel/Features/Notch/NotchController.h"
#include "OstrelCore/Support/DelayedSteps.h"

#include "ModelFixture.h"

#include "Support/EventLoop.h"

using namespace ostrel;
using namespace modeltest;

namespace {

class MemorySamplingTest : public ModelTest {
protected:
    MemorySamplingTest()
    {
        notchTakesPeeks = false;
        build();
        notch = std::make_unique<NotchController>(*model, steps);
    }

    int appSamples()
    {
        return platform.systemMonitor.script([](auto& s) { return s.appSamples; });
    }
    // Lets the controller follow what the model shows now.
    void settle() { steps.advance(0); }

    ManualDelayedSteps steps;
    std::unique_ptr<NotchController> notch;
};

} // namespace

TEST_F(MemorySamplingTest, OnlyTheOpenMemoryViewAndRewindTabSample)
{
    EXPECT_FALSE(model->isSamplingMemory());
    EXPECT_EQ(appSamples(), 0) << "nothing samples before the panel first opens";

    using Detail = platform::SystemMonitor::Detail;
    struct Case {
        NotchTab tab;
        SystemMode mode;
        bool open;
        bool sampling;
        Detail detail = Detail::allRows;
    };
    const Case cases[] = {
        {NotchTab::system, SystemMode::memory, true, true},
        {NotchTab::system, SystemMode::storage, true, false},
        {NotchTab::system, SystemMode::memory, true, true},
        {NotchTab::rewind, SystemMode::memory, true, true, Detail::largestRow},
        {NotchTab::system, SystemMode::memory, true, true},
        {NotchTab::clipboard, SystemMode::memory, true, false},
        {NotchTab::rewind, SystemMode::storage, true, true, Detail::largestRow},
        {NotchTab::system, SystemMode::memory, false, false},
        {NotchTab::apps, SystemMode::memory, true, false},
        {NotchTab::system, SystemMode::memory, false, false},
    };
    for (const Case& c : cases) {
        model->systemMode = c.mode;
        const bool isOpen = notch->state().mode.untracked().is(NotchMode::Case::open);
        if (c.open && !isOpen)
            notch->open(c.tab);
        else if (!c.open && isOpen)
            notch->clicked();
        model->tab = c.tab;
        settle();
        EXPECT_EQ(model->isSamplingMemory(), c.sampling)
            << "tab " << int(c.tab) << " mode " << int(c.mode) << " open " << c.open;
        if (c.sampling) {
            // A running loop reads a round at once and then every 2 s; the round after one begun
            // before the switch reads what the panel shows now.
            const int before = appSamples();
            ASSERT_TRUE(waitUntil([&] { return appSamples() > before + 1; }, 5000));
            EXPECT_EQ(platform.systemMonitor.script([](auto& s) { return s.lastDetail; }), c.detail);
        }
    }

    // A sample already in flight when the panel closed may still land; after it nothing is read.
    const int closed = appSamples();
    ASSERT_TRUE(waitUntil(
        [&] { return platform.systemMonitor.script([](auto& s) { return s.appSamplesAnswered; }) >= closed; }));
    QCoreApplication::processEvents();
    const int settled = appSamples();
    // Longer than one round of the loop: a loop still running would have read again by now.
    runFor(2500);
    EXPECT_EQ(appSamples(), settled);
}

TEST_F(MemorySamplingTest, SwitchingBetweenRewindAndMemoryViewStartsARoundAtOnce)
{
    using Detail = platform::SystemMonitor::Detail;
    // Every round is held, so only a restart can begin another; each answers the rows set when it
    // began, and only the last view's round may land.
    const auto rows = [](const QString& name) {
        return std::vector<AppMemory> {{QStringLiteral("/usr/share/applications/%1.desktop").arg(name), name, 100, 1}};
    };
    platform.systemMonitor.script([&](auto& s) {
        s.holdSamples = true;
        s.apps = rows(QStringLiteral("first"));
    });
    notch->open(NotchTab::rewind);
    settle();
    ASSERT_TRUE(waitUntil([&] { return appSamples() == 1; }));

    struct Switch {
        NotchTab tab;
        SystemMode mode;
        Detail detail;
        QString rows;
    };
    const Switch switches[] = {
        {NotchTab::system, SystemMode::memory, Detail::allRows, QStringLiteral("memory")},
        {NotchTab::rewind, SystemMode::memory, Detail::largestRow, QStringLiteral("rewind")},
        {NotchTab::system, SystemMode::memory, Detail::allRows, QStringLiteral("last")},
    };
    int expected = 1;
    for (const Switch& to : switches) {
        platform.systemMonitor.script([&](auto& s) { s.apps = rows(to.rows); });
        model->systemMode = to.mode;
        model->tab = to.tab;
        settle();
        ++expected;
        ASSERT_TRUE(waitUntil([&] { return appSamples() == expected; }))
            << "no round began for tab " << int(to.tab) << " while the earlier one was still out";
        EXPECT_EQ(platform.systemMonitor.script([](auto& s) { return s.lastDetail; }), to.detail);
    }

    // A change that is no switch of view leaves the running loop alone.
    model->systemMode = SystemMode::memory;
    model->isFullscreen = !model->isFullscreen.untracked();
    settle();
    QCoreApplication::processEvents();
    runFor(100);
    EXPECT_EQ(appSamples(), expected);

    platform.systemMonitor.release();
    ASSERT_TRUE(waitUntil(
        [&] { return platform.systemMonitor.script([](auto& s) { return s.appSamplesAnswered; }) >= expected; }));
    runFor(100);
    EXPECT_EQ(model->memory.untracked(), rows(QStringLiteral("last")));
}
