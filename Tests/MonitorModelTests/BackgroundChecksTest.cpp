// The model's background checks played with a hand-moved clock: the daily storage scan while the
// user is away, its message on return, and the memory-heavy alert while the user works.
#include "ModelFixture.h"

#include "Support/EventLoop.h"

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;

namespace {

const QString heavyPath = u"/usr/share/applications/chromium.desktop"_s;

AppMemory app(std::optional<QString> path, const QString& name, quint64 bytes, qint64 processes = 1)
{
    return {std::move(path), name, bytes, processes};
}

StorageReport report(qint64 total, qint64 available)
{
    StorageReport r;
    r.volumeTotal = total;
    r.volumeAvailable = available;
    r.folders = {{u"/home/ada/Videos"_s, u"Videos"_s, 9000, {}}, {u"/home/ada/Documents"_s, u"Documents"_s, 400, {}}};
    return r;
}

class BackgroundChecksTest : public ModelTest {
protected:
    BackgroundChecksTest()
    {
        bringToFront(editor);
        build();
        model->start();
        // Start-up's first tick begins a memory check: it comes back before the test begins.
        EXPECT_TRUE(waitUntil([&] { return appSamples() >= 1; })) << "start-up began no memory check";
        runFor(50);
        shownPeeks();
    }

    platform::FakeSystemMonitor& monitor() { return platform.systemMonitor; }
    int scans()
    {
        return monitor().script([](auto& s) { return s.scans; });
    }
    int appSamples()
    {
        return monitor().script([](auto& s) { return s.appSamples; });
    }
    bool sessionOpen() const { return model->tracker.untracked().current().has_value(); }

    // Away long enough for the session to end and a background scan to start.
    void goAway()
    {
        leave(10 * 60);
        ASSERT_FALSE(sessionOpen());
    }
    void waitForScanEnd()
    {
        ASSERT_TRUE(waitUntil([&] { return !model->storageScanning.untracked(); }));
    }
    std::optional<QString> lastScanDay() { return model->settingsStore().string(u"last_storage_scan"_s); }
    // The peeks of one kind among those shown since the last call (a welcome back or a break
    // nudge may come between).
    template <typename Kind>
    QList<Peek> shown()
    {
        QList<Peek> peeks = shownPeeks();
        peeks.removeIf([](const Peek& peek) { return !peek.is<Kind>(); });
        return peeks;
    }
    QList<Peek> storagePeeks() { return shown<Peek::StorageChecked>(); }
    QList<Peek> memoryPeeks() { return shown<Peek::MemoryHeavy>(); }
    // Lets the background checks started so far come back.
    void checksBack(int samples)
    {
        ASSERT_TRUE(waitUntil([&] { return appSamples() >= samples; }));
        runFor(50);
    }
};

TEST_F(BackgroundChecksTest, AnAwayScanCompletesOnceADayAndItsMessageWaitsForTheUser)
{
    const StorageReport scanned = report(1000000, 400000);
    monitor().script([&](auto& s) { s.report = scanned; });
    work(60);
    goAway();
    waitForScanEnd();
    EXPECT_EQ(scans(), 1);
    EXPECT_TRUE(monitor().script([](auto& s) { return s.lastScanGentle; }));
    EXPECT_EQ(model->storage.untracked(), scanned);
    EXPECT_EQ(lastScanDay(), day().key());
    // Nobody is there to read it: it waits.
    EXPECT_TRUE(storagePeeks().isEmpty());
    EXPECT_EQ(model->pendingStoragePeek(), (Peek {Peek::StorageChecked {400000, u"Videos"_s, 9000, false}}));

    work(30);
    EXPECT_EQ(storagePeeks(), (QList<Peek> {Peek {Peek::StorageChecked {400000, u"Videos"_s, 9000, false}}}));
    EXPECT_FALSE(model->pendingStoragePeek());

    // Another away period of the same day scans nothing; the next day's does.
    goAway();
    runFor(50);
    EXPECT_EQ(scans(), 1);
    clock.advance(24 * 3600);
    leave(30);
    waitForScanEnd();
    EXPECT_EQ(scans(), 2);
}

TEST_F(BackgroundChecksTest, ReturningCancelsTheAwayScanAndTheNextAbsenceScansAgain)
{
    const StorageReport before = report(1000, 500);
    model->storage = before;
    monitor().script([](auto& s) {
        s.holdScans = true;
        s.report = report(2000, 100);
    });
    work(60);
    goAway();
    ASSERT_TRUE(model->storageScanning.untracked());

    work(10); // back: the scan is cancelled and its result dropped
    waitForScanEnd();
    EXPECT_EQ(model->storage.untracked(), before);
    EXPECT_FALSE(lastScanDay());
    EXPECT_FALSE(model->pendingStoragePeek());
    EXPECT_TRUE(storagePeeks().isEmpty());

    monitor().release();
    goAway();
    waitForScanEnd();
    EXPECT_EQ(scans(), 2);
    EXPECT_EQ(model->storage.untracked(), report(2000, 100));
}

TEST_F(BackgroundChecksTest, AScanTheUserAsksForDuringTheAwayScanIsNotLost)
{
    monitor().script([](auto& s) {
        s.holdScans = true;
        s.report = report(1000, 500);
    });
    work(60);
    goAway();
    ASSERT_TRUE(model->storageScanning.untracked());
    model->scanStorage(false); // joins the running scan rather than starting a second one
    work(10); // coming back no longer cancels it
    runFor(50);
    EXPECT_TRUE(model->storageScanning.untracked());

    monitor().release();
    waitForScanEnd();
    EXPECT_EQ(scans(), 1);
    EXPECT_EQ(model->storage.untracked(), report(1000, 500));
    EXPECT_EQ(storagePeeks(), (QList<Peek> {Peek {Peek::StorageChecked {500, u"Videos"_s, 9000, false}}}));
}

TEST_F(BackgroundChecksTest, WithPeeksOffOnlyALowDiskIsReported)
{
    model->updateSettings([](AppSettings& s) { s.showPeeks = false; });
    work(60);
    struct Case {
        qint64 total;
        qint64 available;
        bool shown;
    };
    for (const Case& c : {Case {1000, 100, false}, Case {1000, 99, true}, Case {0, 0, false}}) {
        monitor().script([&](auto& s) { s.report = report(c.total, c.available); });
        model->scanStorage(false);
        waitForScanEnd();
        EXPECT_EQ(storagePeeks().size(), c.shown ? 1 : 0) << c.total << " " << c.available;
    }
}

TEST_F(BackgroundChecksTest, NoBackgroundCheckRunsWithTheLiveNotchOffOrDuringThePrompter)
{
    monitor().script([](auto& s) {
        s.apps = {app(heavyPath, u"Chromium"_s, 310)};
        s.system = {500, 1000};
    });
    for (const bool prompter : {false, true}) {
        model->updateSettings([&](AppSettings& s) { s.liveNotch = prompter; });
        model->prompterActive = prompter;
        runFor(50); // what start-up's first tick began
        const int sampled = appSamples();
        work(300);
        goAway();
        runFor(50);
        EXPECT_EQ(scans(), 0);
        EXPECT_EQ(appSamples(), sampled);
        EXPECT_TRUE(memoryPeeks().isEmpty());
    }
}

TEST_F(BackgroundChecksTest, AMemoryHeavyApplicationIsReportedOnceInFourHours)
{
    monitor().script([](auto& s) {
        s.apps = {app(std::nullopt, u"System & background"_s, 900), app(heavyPath, u"Chromium"_s, 310, 12)};
        s.system = {800, 1000};
    });
    const int first = appSamples();
    work(130);
    checksBack(first + 1);
    EXPECT_EQ(memoryPeeks(), (QList<Peek> {Peek {Peek::MemoryHeavy {app(heavyPath, u"Chromium"_s, 310, 12)}}}));
    // The sampled rows are not the memory view's.
    EXPECT_TRUE(model->memory.untracked().empty());

    // Checked again every two minutes, but the cooldown holds.
    work(3 * 3600);
    checksBack(60);
    EXPECT_TRUE(memoryPeeks().isEmpty());
    const int before = appSamples();
    work(3600 + 130);
    checksBack(before + 25);
    EXPECT_EQ(memoryPeeks().size(), 1);
}

TEST_F(BackgroundChecksTest, AnAlertThatCannotShowIsConsumed)
{
    monitor().script([](auto& s) {
        s.apps = {app(heavyPath, u"Chromium"_s, 310)};
        s.system = {800, 1000};
    });
    model->setPanelOpen(true);
    const int before = appSamples();
    work(130);
    checksBack(before + 1);
    model->setPanelOpen(false);
    work(130);
    checksBack(before + 2);
    EXPECT_TRUE(memoryPeeks().isEmpty());
}

TEST_F(BackgroundChecksTest, LiveSamplingFollowsTheMachineAndReplacesTheBackgroundCheck)
{
    const std::vector<AppMemory> first {
        app(heavyPath, u"Chromium"_s, 300, 5), app(std::nullopt, u"System & background"_s, 100)};
    monitor().script([&](auto& s) {
        s.apps = first;
        s.system = {400, 1000};
        s.breakdowns.insert(
            heavyPath, {{1, 200, ProcessRole::main}, {2, 60, ProcessRole::tabs}, {3, 40, ProcessRole::tabs}});
    });
    model->startMemorySampling();
    ASSERT_TRUE(waitUntil([&] { return model->memory.untracked() == first; }));
    EXPECT_EQ(model->systemMemory.untracked(), (SystemMemory {400, 1000}));

    model->setExpandedMemoryApp(heavyPath);
    ASSERT_TRUE(waitUntil([&] { return !model->processBreakdown.untracked().empty(); }));
    EXPECT_EQ(model->processBreakdown.untracked(),
        (std::vector<RoleUsage> {{ProcessRole::main, 200, 1, 200}, {ProcessRole::tabs, 100, 2, 60}}));

    // The next round, 2 s on, brings the machine's change.
    monitor().script([](auto& s) { s.apps = {app(heavyPath, u"Chromium"_s, 900, 5)}; });
    ASSERT_TRUE(waitUntil([&] { return model->memory.untracked().size() == 1; }));

    // While it runs, working triggers no background check of its own.
    const int sampled = appSamples();
    work(300);
    EXPECT_LE(appSamples() - sampled, 1);

    model->stopMemorySampling();
    runFor(100);
    const int stopped = appSamples();
    runFor(2500);
    EXPECT_EQ(appSamples(), stopped);
}

TEST_F(BackgroundChecksTest, ASampleOfAStoppedLoopIsDroppedAndTheRestartedLoopGoesOn)
{
    const std::vector<AppMemory> stale {app(heavyPath, u"Chromium"_s, 300, 5)};
    const std::vector<AppMemory> fresh {app(heavyPath, u"Chromium"_s, 700, 5)};
    const int before = appSamples();
    monitor().script([&](auto& s) {
        s.apps = stale;
        s.holdSamples = true;
    });
    model->startMemorySampling();
    ASSERT_TRUE(waitUntil([&] { return appSamples() == before + 1; }));

    // Stopped and started again while the first loop's sample is still being read.
    model->stopMemorySampling();
    monitor().script([&](auto& s) {
        s.apps = fresh;
        s.holdSamples = false;
    });
    model->startMemorySampling();
    EXPECT_TRUE(model->isSamplingMemory());
    ASSERT_TRUE(waitUntil([&] { return model->memory.untracked() == fresh; }));

    // The first loop's sample comes back last, and is not shown.
    const int answered = monitor().script([](auto& s) { return s.appSamplesAnswered; });
    monitor().release();
    ASSERT_TRUE(waitUntil([&] { return monitor().script([](auto& s) { return s.appSamplesAnswered; }) > answered; }));
    runFor(100);
    EXPECT_EQ(model->memory.untracked(), fresh);

    // The restarted loop samples on.
    const int restarted = appSamples();
    ASSERT_TRUE(waitUntil([&] { return appSamples() > restarted; }));
    model->stopMemorySampling();
}

TEST_F(BackgroundChecksTest, ALateBreakdownForAnotherRowIsDropped)
{
    monitor().script([](auto& s) { s.breakdowns.insert(heavyPath, {{1, 200, ProcessRole::main}}); });
    model->setExpandedMemoryApp(heavyPath);
    model->setExpandedMemoryApp(u"/usr/share/applications/org.gnome.TextEditor.desktop"_s);
    ASSERT_TRUE(waitUntil([&] { return monitor().script([](auto& s) { return s.breakdownSamples; }) == 2; }));
    runFor(100);
    EXPECT_TRUE(model->processBreakdown.untracked().empty());
}

} // namespace
