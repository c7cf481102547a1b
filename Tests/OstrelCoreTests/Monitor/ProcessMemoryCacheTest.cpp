#include "Platform/Linux/ProcessMemoryCache.h"

#include <QSet>

#include <gtest/gtest.h>

#include <optional>

using platform::ProcessMemoryCache;

namespace {

constexpr quint64 MB = 1 << 20;
constexpr qint64 old = 60'000;

// A reader that counts its reads and gives `bytes`.
ProcessMemoryCache::Reader reader(int& reads, std::optional<quint64> bytes)
{
    return [&reads, bytes] {
        ++reads;
        return bytes;
    };
}

// One ask after a first read of process 7 (start time "1", 100 MB resident, a minute old, read at
// 1 s as 40 MB): what changed since, whether the cache reads again (which gives 50 MB) and its
// answer. A young process is never read: it counts at its resident size, 99 MB here.
struct Ask {
    const char* what;
    qint32 pid;
    QByteArray startTime;
    quint64 resident;
    qint64 ageMs;
    qint64 nowMs;
    bool swept;
    bool readsAgain;
    quint64 bytes;
};

// Makes the first read, then the ask with `refresh`, and checks the reads and the answer.
void expectAfterOneRead(const Ask& ask, ProcessMemoryCache::Refresh refresh)
{
    ProcessMemoryCache cache;
    int reads = 0;
    int estimates = 0;
    EXPECT_EQ(cache.memory(7, {"1", 100 * MB, old}, 1000, reader(reads, 40 * MB), reader(estimates, 99 * MB)), 40 * MB);
    cache.sweep();
    if (ask.swept)
        cache.sweep();
    const std::optional<quint64> answer = cache.memory(ask.pid, {ask.startTime, ask.resident, ask.ageMs}, ask.nowMs,
        reader(reads, 50 * MB), reader(estimates, 99 * MB), refresh);
    EXPECT_EQ(reads, ask.readsAgain ? 2 : 1) << ask.what;
    EXPECT_EQ(answer, ask.bytes) << ask.what;
}

} // namespace

TEST(ProcessMemoryCache, ReadsAgainOnlyWhereTheKeptFigureMayBeOff)
{
    const qint64 young = 1000 + ProcessMemoryCache::refreshAgeMs(7) - 1;
    const qint64 due = 1000 + ProcessMemoryCache::refreshAgeMs(7);
    const qint64 newborn = ProcessMemoryCache::youngMs - 1;
    const Ask asks[] = {
        {"unchanged", 7, "1", 100 * MB, old, 3000, false, false, 40 * MB},
        {"unchanged just before its refresh age", 7, "1", 100 * MB, old, young, false, false, 40 * MB},
        {"unchanged at its refresh age", 7, "1", 100 * MB, old, due, false, true, 50 * MB},
        {"grown by an eighth: the figure follows", 7, "1", 112 * MB + MB / 2, old, 3000, false, false,
            52 * MB + MB / 2},
        {"shrunk by a tenth: the figure follows", 7, "1", 90 * MB, old, 3000, false, false, 30 * MB},
        {"grown by more than an eighth soon after the read: the figure follows", 7, "1", 113 * MB, old, 3000, false,
            false, 53 * MB},
        {"grown by more than an eighth", 7, "1", 113 * MB, old, 11'000, false, true, 50 * MB},
        {"shrunk by more than an eighth", 7, "1", 87 * MB, old, 11'000, false, true, 50 * MB},
        {"the number reused by a new process", 7, "9", 100 * MB, old, 3000, false, true, 50 * MB},
        {"the number reused by a young process", 7, "9", 100 * MB, newborn, 3000, false, false, 99 * MB},
        {"a process not read before", 8, "1", 100 * MB, old, 3000, false, true, 50 * MB},
        {"a young process not read before", 8, "1", 100 * MB, newborn, 3000, false, false, 99 * MB},
        {"a process just old enough to read", 8, "1", 100 * MB, ProcessMemoryCache::youngMs, 3000, false, true,
            50 * MB},
        {"the process gone from one sample", 7, "1", 100 * MB, old, 3000, true, true, 50 * MB},
    };
    for (const Ask& ask : asks)
        expectAfterOneRead(ask, ProcessMemoryCache::Refresh::asNeeded);
}

// Where only the largest row shows, a figure once read is followed by the resident size alone, as
// long as the process lives; a process never read is read as it lives on.
TEST(ProcessMemoryCache, WithoutRefreshesAKeptFigureIsOnlyFollowed)
{
    const qint64 due = 1000 + ProcessMemoryCache::refreshAgeMs(7);
    const Ask asks[] = {
        {"unchanged at its refresh age", 7, "1", 100 * MB, old, due, false, false, 40 * MB},
        {"grown by more than an eighth", 7, "1", 113 * MB, old, 11'000, false, false, 53 * MB},
        {"shrunk by more than an eighth", 7, "1", 87 * MB, old, 11'000, false, false, 27 * MB},
        {"the number reused by a new process", 7, "9", 100 * MB, old, 3000, false, true, 50 * MB},
        {"a process not read before", 8, "1", 100 * MB, old, 3000, false, true, 50 * MB},
        {"a young process not read before", 8, "1", 100 * MB, ProcessMemoryCache::youngMs - 1, 3000, false, false,
            99 * MB},
        {"the process gone from one sample", 7, "1", 100 * MB, old, 3000, true, true, 50 * MB},
    };
    for (const Ask& ask : asks)
        expectAfterOneRead(ask, ProcessMemoryCache::Refresh::never);
}

// A kernel thread is known again by its entry of /proc alone, so that its stat line is read once;
// a process that comes under its number has another entry, and a thread gone is forgotten.
TEST(ProcessMemoryCache, KnowsAKernelThreadAgainByItsEntry)
{
    ProcessMemoryCache cache;
    EXPECT_EQ(cache.kernelThreadParent(40, 900), std::nullopt) << "never seen";
    cache.keepKernelThread(40, 900, 2);
    cache.sweep();
    EXPECT_EQ(cache.kernelThreadParent(40, 900), 2);
    EXPECT_EQ(cache.kernelThreadParent(40, 901), std::nullopt) << "another process under the number";
    EXPECT_EQ(cache.kernelThreadParent(41, 900), std::nullopt);

    // The number taken by an ordinary process: its figures start afresh.
    int reads = 0;
    int estimates = 0;
    EXPECT_EQ(cache.memory(40, {"7", 10 * MB, old}, 1000, reader(reads, 4 * MB), reader(estimates, 10 * MB)), 4 * MB);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(cache.kernelThreadParent(40, 900), std::nullopt) << "no longer a kernel thread";

    cache.keepKernelThread(42, 950, 2);
    cache.sweep();
    cache.sweep();
    EXPECT_EQ(cache.kernelThreadParent(42, 950), std::nullopt) << "gone from a sample, forgotten";
}

TEST(ProcessMemoryCache, AYoungProcessIsReadOnceItLivesOn)
{
    ProcessMemoryCache cache;
    int reads = 0;
    int estimates = 0;
    const auto ask = [&](qint64 ageMs, qint64 nowMs) {
        const auto answer
            = cache.memory(3, {"5", 20 * MB, ageMs}, nowMs, reader(reads, 8 * MB), reader(estimates, 20 * MB));
        cache.sweep();
        return answer;
    };
    EXPECT_EQ(ask(100, 1000), 20 * MB);
    EXPECT_EQ(ask(1100, 2000), 20 * MB);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(ask(ProcessMemoryCache::youngMs + 100, 3000), 8 * MB);
    EXPECT_EQ(ask(ProcessMemoryCache::youngMs + 1100, 4000), 8 * MB) << "kept";
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(estimates, 2);

    // A young process whose memory cannot be read stays unknown.
    ProcessMemoryCache other;
    int none = 0;
    EXPECT_FALSE(other.memory(4, {"5", 20 * MB, 10}, 1000, reader(reads, 8 * MB), reader(none, std::nullopt)));
}

TEST(ProcessMemoryCache, AFigureNeverGoesBelowNothing)
{
    ProcessMemoryCache cache;
    int reads = 0;
    EXPECT_EQ(cache.memory(1, {"1", 100 * MB, old}, 1000, reader(reads, MB), reader(reads, 100 * MB)), MB);
    EXPECT_EQ(cache.memory(1, {"1", 90 * MB, old}, 2000, reader(reads, std::nullopt), reader(reads, 90 * MB)), 0u);
}

TEST(ProcessMemoryCache, KeepsAnUnreadableFigureUnknown)
{
    ProcessMemoryCache cache;
    int reads = 0;
    EXPECT_FALSE(cache.memory(1, {"1", 5 * MB, old}, 1000, reader(reads, std::nullopt), reader(reads, 5 * MB)));
    cache.sweep();
    EXPECT_FALSE(cache.memory(1, {"1", 5 * MB, old}, 2000, reader(reads, 1), reader(reads, 5 * MB)));
    EXPECT_EQ(reads, 1);
}

TEST(ProcessMemoryCache, KeepsTheApplicationUnitOfAProcessPastItsLaunch)
{
    ProcessMemoryCache cache;
    int reads = 0;
    QString unit = QStringLiteral("org.example.Launcher");
    const auto read = [&] {
        ++reads;
        return unit;
    };
    const auto ask = [&](const QByteArray& startTime, qint64 ageMs) {
        const QString answer = cache.appScope(3, {startTime, MB, ageMs}, read);
        cache.sweep();
        return answer;
    };
    EXPECT_EQ(ask("5", 10), QStringLiteral("org.example.Launcher"));
    unit = QStringLiteral("org.example.Editor");
    EXPECT_EQ(ask("5", 1000), QStringLiteral("org.example.Editor")) << "moved while young";
    EXPECT_EQ(ask("5", old), QStringLiteral("org.example.Editor"));
    unit = QStringLiteral("org.example.Other");
    EXPECT_EQ(ask("5", old), QStringLiteral("org.example.Editor")) << "kept";
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(ask("6", old), QStringLiteral("org.example.Other")) << "another process under the number";
    EXPECT_EQ(reads, 4);
}

TEST(ProcessMemoryCache, RefreshAgesAreSpreadOverRounds)
{
    QSet<qint64> ages;
    for (qint32 pid = 100; pid < 120; ++pid) {
        const qint64 age = ProcessMemoryCache::refreshAgeMs(pid);
        EXPECT_GE(age, 20'000);
        EXPECT_LT(age, 30'000);
        ages.insert(age / 2000);
    }
    EXPECT_GE(ages.size(), 5) << "2-s rounds in which kept figures come due";
}
