#include "Platform/Linux/ProcessMemoryCache.h"

#include <QSet>

#include <gtest/gtest.h>

#include <optional>

using platform::ProcessMemoryCache;

namespace {

constexpr quint64 MB = 1 << 20;

// One ask after a first read of process 7 (start time "1", 100 MB resident, read at 1 s as
// 40 MB): what changed since, whether the cache reads again (which gives 50 MB) and its answer.
struct Ask {
    const char* what;
    qint32 pid;
    QByteArray startTime;
    quint64 resident;
    qint64 nowMs;
    bool swept;
    bool readsAgain;
    quint64 bytes;
};

} // namespace

TEST(ProcessMemoryCache, ReadsAgainOnlyWhereTheKeptFigureMayBeOff)
{
    const qint64 young = 1000 + ProcessMemoryCache::refreshAgeMs(7) - 1;
    const qint64 old = 1000 + ProcessMemoryCache::refreshAgeMs(7);
    const Ask asks[] = {
        {"unchanged", 7, "1", 100 * MB, 3000, false, false, 40 * MB},
        {"unchanged just before its refresh age", 7, "1", 100 * MB, young, false, false, 40 * MB},
        {"unchanged at its refresh age", 7, "1", 100 * MB, old, false, true, 50 * MB},
        {"grown by an eighth: the figure follows", 7, "1", 112 * MB + MB / 2, 3000, false, false, 52 * MB + MB / 2},
        {"shrunk by a tenth: the figure follows", 7, "1", 90 * MB, 3000, false, false, 30 * MB},
        {"grown by more than an eighth", 7, "1", 113 * MB, 3000, false, true, 50 * MB},
        {"shrunk by more than an eighth", 7, "1", 87 * MB, 3000, false, true, 50 * MB},
        {"the number reused by a new process", 7, "9", 100 * MB, 3000, false, true, 50 * MB},
        {"a process not read before", 8, "1", 100 * MB, 3000, false, true, 50 * MB},
        {"the process gone from one sample", 7, "1", 100 * MB, 3000, true, true, 50 * MB},
    };
    for (const Ask& ask : asks) {
        ProcessMemoryCache cache;
        int reads = 0;
        const auto reader = [&reads](quint64 bytes) {
            return [&reads, bytes] {
                ++reads;
                return std::optional<quint64>(bytes);
            };
        };
        EXPECT_EQ(cache.memory(7, "1", 100 * MB, 1000, reader(40 * MB)), 40 * MB);
        cache.sweep();
        if (ask.swept)
            cache.sweep();
        const std::optional<quint64> answer
            = cache.memory(ask.pid, ask.startTime, ask.resident, ask.nowMs, reader(50 * MB));
        EXPECT_EQ(reads, ask.readsAgain ? 2 : 1) << ask.what;
        EXPECT_EQ(answer, ask.bytes) << ask.what;
    }
}

TEST(ProcessMemoryCache, AFigureNeverGoesBelowNothing)
{
    ProcessMemoryCache cache;
    EXPECT_EQ(cache.memory(1, "1", 100 * MB, 1000, [] { return std::optional<quint64>(MB); }), MB);
    EXPECT_EQ(cache.memory(1, "1", 90 * MB, 2000, [] { return std::optional<quint64>(); }), 0u);
}

TEST(ProcessMemoryCache, KeepsAnUnreadableFigureUnknown)
{
    ProcessMemoryCache cache;
    const auto unreadable = [] { return std::optional<quint64>(); };
    EXPECT_FALSE(cache.memory(1, "1", 5 * MB, 1000, unreadable));
    cache.sweep();
    EXPECT_FALSE(cache.memory(1, "1", 5 * MB, 2000, [] { return std::optional<quint64>(1); }));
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
