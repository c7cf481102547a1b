// The costs around one copy and one settings change: reading the settings document, recording a
// repeated copy and a long new text (cut and pruned to the history's limit), and hashing the
// largest image the history keeps. And a switch from one settings page to the next in the main
// window: the page built and laid out, and what changed painted again over the last frame.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/MainWindow/AppRootView.h"
#include "Ostrel/Infrastructure/System/StoredUserDefaults.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Capture/ClipboardStore.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Models/AppSettings.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "ViewKit/StoredDefaults.h"
#include "ViewKit/ViewHost.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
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

// One switch between neighbouring settings pages, laid out and painted as the window paints it:
// first argument 0 the region that changed, 1 the whole window; second argument 1 a window with
// alpha (a compositor runs), which is cleared before it is painted, 0 one without.
void settingsPageSwitch(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::unique_ptr<DatabaseManager> db = DatabaseManager::open(folder.filePath(QStringLiteral("ostrel.sqlite")));
    ManualClock clock {QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone::utc()), QTimeZone::utc(), 1000};
    platform::FakePlatform fakes;
    platform::MemorySecretStore secrets;
    FakeDialogs dialogs;
    AppModel model {*db, clock, fakes.services(), secrets, dialogs, folder.filePath(QStringLiteral("data"))};
    model.start();
    StoredUserDefaults stored(fakes.userDefaults);
    viewkit::StoredDefaults* defaults = &stored;
    viewkit::ViewHost host {[&model, defaults] {
        return viewkit::View(AppRootView {&model}).environment<viewkit::StoredDefaultsKey>(defaults);
    }};
    const QSize size(1080, 740);
    const bool whole = state.range(0) == 1;
    const bool alpha = state.range(1) == 1;
    QImage frame(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const std::vector<AppPage> pages {
        AppPage::general, AppPage::notch, AppPage::capture, AppPage::permissions, AppPage::advanced};
    // Every page once, so that what repeats (text layouts, measured controls) is kept as in use.
    for (const AppPage page : pages) {
        model.appPage = page;
        QCoreApplication::sendPostedEvents();
        host.layout(size);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        model.appPage = pages[next++ % pages.size()];
        QCoreApplication::sendPostedEvents();
        host.layout(size);
        const QRegion changed = host.takeDirtyRegion();
        const QRegion dirty = whole ? QRegion(QRect(QPoint(0, 0), size)) : changed;
        QPainter painter(&frame);
        if (alpha) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& area : dirty)
                painter.fillRect(area, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        host.paint(painter, dirty);
    }
}
BENCHMARK(settingsPageSwitch)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
