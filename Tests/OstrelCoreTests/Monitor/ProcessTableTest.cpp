#include "Platform/Linux/ProcessTable.h"

#include "OstrelCore/Monitor/ProcessBreakdown.h"
#include "Platform/Linux/ProcessMemoryCache.h"

#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Unprivileged.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <sys/mman.h>
#include <unistd.h>

using platform::ProcessTable;
using namespace ostrel;

namespace {

struct EndProcess {
    void operator()(QProcess* process) const
    {
        process->kill();
        process->waitForFinished();
        delete process;
    }
};
using Child = std::unique_ptr<QProcess, EndProcess>;

// A process that waits on its standard input, started with the given arguments after its
// program name; it ends with the test.
Child startWaiting(const QStringList& extraArguments)
{
    Child child(new QProcess);
    child->start(
        QStringLiteral("sh"), QStringList {QStringLiteral("-c"), QStringLiteral("read line")} + extraArguments);
    EXPECT_TRUE(child->waitForStarted());
    return child;
}

const ProcessInfo* find(const std::vector<ProcessInfo>& table, qint32 pid)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const ProcessInfo& p) { return p.pid == pid; });
    return found == table.end() ? nullptr : &*found;
}

const AppIdentity tester {QStringLiteral("/usr/share/applications/monitor-tester.desktop"), QStringLiteral("Tester")};

} // namespace

TEST(ProcessTable, SplitsCommandLines)
{
    using namespace Qt::StringLiterals;
    const struct {
        QByteArray area;
        QStringList arguments;
    } cases[] = {
        {QByteArray("sleep\0"
                    "30\0",
             9),
            {u"sleep"_s, u"30"_s}},
        {QByteArray("prog\0\0last\0", 11), {u"prog"_s, QString(), u"last"_s}},
        {QByteArray("prog\0unterminated", 17), {u"prog"_s, u"unterminated"_s}},
        {QByteArray("/opt/app/chrome --type=renderer --lang=en\0", 42),
            {u"/opt/app/chrome"_s, u"--type=renderer"_s, u"--lang=en"_s}},
        {QByteArray("/opt/My App/app\0", 16), {u"/opt/My App/app"_s}},
        {QByteArray("caf\xc3\xa9\0bad\xff\0", 10), {u"café"_s, u"bad\uFFFD"_s}},
        {QByteArray(), {}},
        {QByteArray("\0", 1), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessTable::splitArguments(c.area), c.arguments) << c.area.toStdString();
}

TEST(ProcessTable, ReadsLiveProcesses)
{
    const auto child = startWaiting({QStringLiteral("--type=renderer"), QStringLiteral("--extension-process")});
    const auto table = ProcessTable::processes();

    const ProcessInfo* self = find(table, static_cast<qint32>(getpid()));
    ASSERT_TRUE(self);
    EXPECT_EQ(self->parentPid, static_cast<qint32>(getppid()));
    ASSERT_TRUE(self->bytes);
    EXPECT_GT(*self->bytes, 0u);

    const ProcessInfo* started = find(table, static_cast<qint32>(child->processId()));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->parentPid, self->pid);

    QStringList arguments = ProcessTable::arguments(started->pid);
    ASSERT_FALSE(arguments.isEmpty());
    EXPECT_TRUE(arguments.takeFirst().endsWith(QLatin1StringView("sh")));
    EXPECT_EQ(arguments,
        (QStringList {QStringLiteral("-c"), QStringLiteral("read line"), QStringLiteral("--type=renderer"),
            QStringLiteral("--extension-process")}));
    EXPECT_TRUE(ProcessTable::arguments(-1).isEmpty());
}

TEST(ProcessTable, KeptFiguresFollowWhatAProcessAllocates)
{
    // Past its first seconds this process's figure is read, not its resident size.
    const auto ageMs = [] {
        timespec now {};
        clock_gettime(CLOCK_BOOTTIME, &now);
        const qint64 started = ProcessTable::statFields(static_cast<qint32>(getpid())).value().at(19).toLongLong();
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000 - started * 1000 / sysconf(_SC_CLK_TCK);
    };
    ASSERT_TRUE(waitUntil([&] { return ageMs() >= platform::ProcessMemoryCache::youngMs; }));
    using Refresh = platform::ProcessMemoryCache::Refresh;
    for (const Refresh refresh : {Refresh::asNeeded, Refresh::never}) {
        SCOPED_TRACE(refresh == Refresh::never ? "kept figures only followed" : "read again where they may be off");
        platform::ProcessMemoryCache cache;
        const auto ownBytes = [&cache, refresh] {
            const auto table = ProcessTable::processes(&cache, refresh);
            const ProcessInfo* self = find(table, static_cast<qint32>(getpid()));
            return self && self->bytes ? *self->bytes : 0;
        };
        const quint64 before = ownBytes();
        ASSERT_GT(before, 0u);

        // Touched pages of this process alone: its proportional size grows by all of them. Mapped
        // directly, so that they go back at once whatever the allocator keeps for later.
        constexpr size_t grown = 64 << 20;
        void* block = mmap(nullptr, grown, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(block, MAP_FAILED);
        std::memset(block, 1, grown);
        EXPECT_GE(ownBytes(), before + grown * 9 / 10);
        munmap(block, grown);
        EXPECT_LT(ownBytes(), before + grown / 2) << "given back";
    }
}

// Rounds that keep what they learnt of each process see the machine as a fresh read does: every
// process with its parent, kernel threads without memory or application.
TEST(ProcessTable, RoundsWithAKeptTableSeeWhatAFreshReadSees)
{
    platform::ProcessMemoryCache cache;
    (void)ProcessTable::processes(&cache);
    const auto kept = ProcessTable::processes(&cache);
    const auto fresh = ProcessTable::processes();
    // A process ending since the kept round has no memory left to read: gone, not yet reaped, or
    // still running its exit (the kernel's PF_EXITING flag).
    const auto ending = [](qint32 pid) {
        const auto fields = ProcessTable::statFields(pid);
        constexpr quint64 exiting = 0x4;
        return !fields || fields->at(0) == "Z" || fields->at(0) == "X" || (fields->at(6).toULongLong() & exiting);
    };
    int compared = 0;
    for (const ProcessInfo& seen : kept) {
        // Processes come and go between reads (a build running beside the test).
        const ProcessInfo* again = find(fresh, seen.pid);
        if (!again || (seen.bytes && !again->bytes && ending(seen.pid)))
            continue;
        ++compared;
        EXPECT_EQ(seen.parentPid, again->parentPid) << seen.pid;
        EXPECT_EQ(seen.appScope, again->appScope) << seen.pid;
        EXPECT_EQ(seen.bytes.has_value(), again->bytes.has_value()) << seen.pid;
    }
    EXPECT_GT(compared, 1);
    EXPECT_NE(find(kept, static_cast<qint32>(getpid())), nullptr);
}

TEST(ProcessTable, AYoungProcessCountsAtItsResidentSizeUntilItLivesOn)
{
    platform::ProcessMemoryCache cache;
    const auto child = startWaiting({});
    const auto pid = static_cast<qint32>(child->processId());
    const auto figure = [&]() -> std::optional<quint64> {
        const auto table = ProcessTable::processes(&cache);
        const ProcessInfo* found = find(table, pid);
        return found ? found->bytes : std::nullopt;
    };
    // Its resident size counts the shared C library whole; its proportional size only its share.
    const std::optional<quint64> young = figure();
    const std::optional<quint64> exact = ProcessTable::memory(pid);
    ASSERT_TRUE(young && exact);
    ASSERT_GT(*young, *exact);
    // The share moves a little as other processes that map the library come and go.
    const quint64 margin = (*young - *exact) / 2;
    EXPECT_TRUE(waitUntil([&] {
        const std::optional<quint64> kept = figure();
        const std::optional<quint64> now = ProcessTable::memory(pid);
        return kept && now && std::max(*kept, *now) - std::min(*kept, *now) < margin;
    })) << "read once it lives on";
}

TEST(ProcessTable, StatFieldsBeginAfterACommandNameHoldingParenthesesAndSpaces)
{
    // The child renames itself to what a split at the first ")" or at spaces would cut, says so, then waits.
    Child child(new QProcess);
    child->start(QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("printf 'a) b (c' > /proc/$$/comm && echo renamed && read line")});
    ASSERT_TRUE(child->waitForStarted());
    ASSERT_TRUE(child->waitForReadyRead());

    const std::optional<QList<QByteArray>> fields = ProcessTable::statFields(static_cast<qint32>(child->processId()));
    ASSERT_TRUE(fields);
    ASSERT_GE(fields->size(), 20);
    // The state, then the parent.
    EXPECT_EQ(fields->at(0).size(), 1);
    EXPECT_EQ(fields->at(1).toInt(), getpid());
    EXPECT_FALSE(ProcessTable::statFields(-1));
}

TEST(ProcessTable, SamplesTheApplicationOwningAWindowWithItsHelpers)
{
    const auto renderer = startWaiting({QStringLiteral("--type=renderer")});
    const auto extension = startWaiting({QStringLiteral("--type=renderer"), QStringLiteral("--extension-process")});
    const auto gpu = startWaiting({QStringLiteral("--type=gpu-process")});

    // This test process stands for an application that owns a window; its children are its helpers.
    ApplicationIndex index;
    index.windowOwners.insert(static_cast<qint32>(getpid()), tester);

    const auto rows = ProcessTable::sampleApps(index);
    const auto row
        = std::find_if(rows.begin(), rows.end(), [](const AppMemory& r) { return r.bundlePath == tester.bundlePath; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->name, tester.name);
    EXPECT_EQ(row->processCount, 4);
    const auto background = std::find_if(rows.begin(), rows.end(), [](const AppMemory& r) { return !r.bundlePath; });
    ASSERT_NE(background, rows.end()) << "the machine's other processes";
    EXPECT_TRUE(std::is_sorted(
        rows.begin(), rows.end(), [](const AppMemory& a, const AppMemory& b) { return a.bytes > b.bytes; }));

    const auto samples = ProcessTable::sampleBreakdown(tester.bundlePath, index);
    QHash<qint32, ProcessRole> roles;
    for (const ProcessSample& sample : samples)
        roles.insert(sample.pid, sample.role);
    EXPECT_EQ(roles,
        (QHash<qint32, ProcessRole> {{static_cast<qint32>(getpid()), ProcessRole::main},
            {static_cast<qint32>(renderer->processId()), ProcessRole::tabs},
            {static_cast<qint32>(extension->processId()), ProcessRole::extensions},
            {static_cast<qint32>(gpu->processId()), ProcessRole::gpu}}));
    EXPECT_EQ(ProcessBreakdown::summarize(samples).size(), 4u);
}

TEST(ProcessTable, OtherUsersProcessesAreLeftUnmeasured)
{
    // Read as an unprivileged user, the first process is another user's.
    struct stat init { };
    if (stat("/proc/1", &init) != 0 || (geteuid() != 0 && init.st_uid == geteuid()))
        GTEST_SKIP() << "the first process is this user's own";
    const QByteArray answer = monitortest::runUnprivileged([] {
        const auto table = ProcessTable::processes();
        const ProcessInfo* init = find(table, 1);
        const ProcessInfo* self = find(table, static_cast<qint32>(getpid()));
        const auto rows = ProcessTable::sampleApps({});
        qint64 counted = 0;
        for (const AppMemory& row : rows)
            counted += row.processCount;
        return QByteArray::number(init ? 1 : 0) + ' ' + QByteArray::number(init && init->bytes ? 1 : 0) + ' '
            + QByteArray::number(self && self->bytes ? 1 : 0) + ' '
            + QByteArray::number(counted < static_cast<qint64>(table.size()) ? 1 : 0);
    });
    EXPECT_EQ(answer, QByteArray("1 0 1 1"))
        << "listed, unmeasured, own process measured, unmeasured ones counted nowhere";
}

TEST(ProcessTable, MachineMemory)
{
    const SystemMemory memory = ProcessTable::system();
    EXPECT_GT(memory.totalBytes, 0u);
    EXPECT_GT(memory.usedBytes, 0u);
    EXPECT_LE(memory.usedBytes, memory.totalBytes);
    const auto physical = static_cast<quint64>(sysconf(_SC_PHYS_PAGES)) * static_cast<quint64>(sysconf(_SC_PAGESIZE));
    EXPECT_LE(memory.totalBytes, physical);
    EXPECT_GT(memory.totalBytes, physical / 2);
}
