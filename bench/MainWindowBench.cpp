// The main window on a 30-day database: opening it (built, laid out and the first frame painted),
// switching between the overview and About, and the overview's half-minute refresh: its part on
// the main thread (the timeline and the snapshot from reads already made) and the store reads that
// a worker thread makes (the snapshot's and the timeline's).
#include "Ostrel/App/TimelineReads.h"
#include "Ostrel/Features/MainWindow/MainWindow.h"
#include "Ostrel/Features/Overview/DashboardData.h"
#include "OstrelCore/Tracking/ActivityStore.h"
#include "ViewKit/HostingWindow.h"

#include "BenchModel.h"

#include <QCoreApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

constexpr int days = 30;
constexpr int sessionsPerDay = 8;
constexpr int switchesPerDay = 160;

// Thirty days of eight sessions and 160 application switches each among twelve applications;
// today holds the morning so far.
struct ThirtyDays : BenchModel {
    ThirtyDays()
        : BenchModel(QTime(10, 0))
    {
        ActivityStore store(*db);
        const Calendar calendar = clock.calendar();
        const LocalDay today(clock.now(), calendar);
        for (int back = days - 1; back >= 0; --back) {
            const LocalDay day = today.adding(-back, calendar);
            const QDateTime start = day.startDate(calendar).addSecs(8 * 3600);
            const int shown = back == 0 ? switchesPerDay / 4 : switchesPerDay;
            for (int s = 0; s < (back == 0 ? 2 : sessionsPerDay); ++s) {
                const QDateTime begun = start.addSecs(s * 3600);
                const WorkTracker::Session session {
                    QStringLiteral("%1-%2").arg(day.key()).arg(s), day.key(), begun, begun.addSecs(50 * 60), 50 * 60};
                store.save(session);
                store.end(session, session.lastActiveAt, WorkTracker::EndReason::away);
            }
            for (int i = 0; i < shown; ++i) {
                const QString app = QStringLiteral("app%1").arg(i % 12);
                const QDateTime at = start.addSecs(i * 180);
                const AppInterval interval = store.openInterval(app, app.toUpper(), std::nullopt, day, at);
                store.extendInterval(interval.id, at.addSecs(170));
            }
        }
        model.start();
    }
};

ThirtyDays& data()
{
    static ThirtyDays shared;
    return shared;
}

// Everything queued runs and the tree is laid out; with `paint`, the whole frame is painted too.
void settle(viewkit::HostingWindow& window, bool paint)
{
    QCoreApplication::sendPostedEvents();
    window.host().updateNow();
    window.layoutNow();
    if (paint)
        benchmark::DoNotOptimize(window.grab());
}

// Built, shown and laid out; with the argument 1 also painted whole.
void BM_OpenMainWindow(benchmark::State& state)
{
    ThirtyDays& d = data();
    d.model.appPage = AppPage::overview;
    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>(d.model);
        window->show();
        settle(window->window(), state.range(0) == 1);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From the overview to About or back, laid out; with the argument 1 also painted whole.
void BM_SwitchPage(benchmark::State& state)
{
    ThirtyDays& d = data();
    d.model.appPage = AppPage::overview;
    MainWindow window(d.model);
    window.show();
    settle(window.window(), true);
    bool about = false;
    for (auto _ : state) {
        about = !about;
        d.model.appPage = about ? AppPage::about : AppPage::overview;
        settle(window.window(), state.range(0) == 1);
    }
}
BENCHMARK(BM_SwitchPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the half-minute refresh does on the main thread: the timeline and the snapshot taken from
// reads already made.
void BM_OverviewRefreshMainThread(benchmark::State& state)
{
    ThirtyDays& d = data();
    const DashboardData::Moment moment = DashboardData::moment(d.model);
    const DashboardData::StoreReads reads = DashboardData::read(d.model.activity(), moment);
    TimelineReads timeline = TimelineReads::of(d.model);
    timeline.read(d.model.activity());
    // Numbered past every read the model asked for, so that each one is shown.
    quint64 order = quint64(1) << 40;
    for (auto _ : state) {
        timeline.order = ++order;
        d.model.showDayReads(timeline);
        benchmark::DoNotOptimize(DashboardData::assemble(d.model, moment, reads));
    }
}
BENCHMARK(BM_OverviewRefreshMainThread)->Unit(benchmark::kMillisecond);

// The store reads of the snapshot and of the timeline, which run on a worker thread.
void BM_DashboardStoreReads(benchmark::State& state)
{
    ThirtyDays& d = data();
    const DashboardData::Moment moment = DashboardData::moment(d.model);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DashboardData::read(d.model.activity(), moment));
        TimelineReads timeline = TimelineReads::of(d.model);
        timeline.read(d.model.activity());
        benchmark::DoNotOptimize(timeline);
    }
}
BENCHMARK(BM_DashboardStoreReads)->Unit(benchmark::kMillisecond);

} // namespace
