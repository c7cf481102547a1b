// The costs around one copy and one settings change: reading the settings document, recording a
// repeated copy and a long new text (cut and pruned to the history's limit), and hashing the
// largest image the history keeps.
#include "OstrelCore/Capture/ClipboardStore.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Models/AppSettings.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

struct FullHistory {
    FullHistory()
        : db(DatabaseManager::open(dir.filePath(QStringLiteral("ostrel.sqlite"))))
        , store(*db, dir.filePath(QStringLiteral("Clipboard")))
    {
        for (int i = 0; i < 50; ++i)
            store.add(ClipboardContent::text(QStringLiteral("copy %1").arg(i)), std::nullopt, at.addSecs(i), 50);
    }

    QTemporaryDir dir;
    std::unique_ptr<DatabaseManager> db;
    ClipboardStore store;
    QDateTime at {QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()};
};

void decodeSettings(benchmark::State& state)
{
    AppSettings settings;
    settings.dictionaryWords = QStringList(200, QStringLiteral("Kubernetes"));
    for (int i = 0; i < 200; ++i)
        settings.learnedFixes.insert(QStringLiteral("heard %1").arg(i), QStringLiteral("meant %1").arg(i));
    const QByteArray document = settings.encode();
    for (auto _ : state)
        benchmark::DoNotOptimize(AppSettings::decode(document));
}
BENCHMARK(decodeSettings);

void repeatedCopy(benchmark::State& state)
{
    FullHistory history;
    const ClipboardContent content = ClipboardContent::text(QStringLiteral("copy 7"));
    qint64 second = 100;
    for (auto _ : state)
        history.store.add(content, std::nullopt, history.at.addSecs(++second), 50);
}
BENCHMARK(repeatedCopy);

void newLongTextCopy(benchmark::State& state)
{
    FullHistory history;
    const QString text = QString(30000, QLatin1Char('x'));
    qint64 second = 100;
    for (auto _ : state) {
        ++second;
        history.store.add(
            ClipboardContent::text(text + QString::number(second)), std::nullopt, history.at.addSecs(second), 50);
    }
}
BENCHMARK(newLongTextCopy);

void largestImageHash(benchmark::State& state)
{
    const ClipboardContent image = ClipboardContent::image(QByteArray(ClipboardStore::maxImageBytes, 'p'));
    for (auto _ : state)
        benchmark::DoNotOptimize(image.hash());
}
BENCHMARK(largestImageHash)->Unit(benchmark::kMillisecond);

} // namespace
