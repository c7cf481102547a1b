// The pointer sweeping across the Today tab's day strip on a busy day: each move sets the hovered
// slot, rebuilds what reads it and repaints the changed area. A move must stay under 4 ms.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Today/TodayTab.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 5), QTime(hour, minute), QTimeZone::utc());
}

struct Today {
    QTemporaryDir folder;
    std::unique_ptr<DatabaseManager> db = DatabaseManager::open(folder.filePath(QStringLiteral("ostrel.sqlite")));
    ManualClock clock {at(17, 0), QTimeZone::utc(), 1000};
    platform::FakePlatform fakes;
    platform::MemorySecretStore secrets;
    FakeDialogs dialogs;
    AppModel model {*db, clock, fakes.services(), secrets, dialogs, folder.filePath(QStringLiteral("data"))};

    Today()
    {
        // Eight hours of two-minute turns among six applications.
        QList<AppInterval> timeline;
        const QString key = model.today.untracked().key();
        for (int turn = 0; turn < 240; ++turn) {
            const QString id = QStringLiteral("app%1").arg(turn % 6);
            const QDateTime start = at(9, 0).addSecs(turn * 120);
            timeline.append({QString::number(turn), key, id, id, std::nullopt, start, start.addSecs(110)});
        }
        model.timeline = timeline;
    }
};

void hoverDayStrip(benchmark::State& state)
{
    Today today;
    viewkit::HostingView view([&today] { return viewkit::View(TodayTab {today.model}); });
    view.resize(780, 260);
    view.show();
    view.layoutNow();
    viewkit::ViewDriver driver(view);
    const viewkit::Element* midnight = driver.find(QStringLiteral("12a"));
    const viewkit::Element* three = driver.find(QStringLiteral("3a"));
    if (!midnight || !three) {
        state.SkipWithError("no day strip");
        return;
    }
    // Six columns from one hour label to the next; the pointer crosses the grid's middle row.
    const QRectF label = midnight->frame();
    const double step = (three->frame().left() - label.left()) / 6;
    const double y = label.top() - 30;
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    viewkit::ViewHost& host = view.host();
    host.takeDirtyArea();
    int column = 0;
    for (auto _ : state) {
        driver.hover(QPointF(label.left() + step * (column++ % 48) + 2, y));
        const QRectF dirty = host.takeDirtyArea();
        QPainter painter(&frame);
        host.paint(painter, dirty);
    }
    if (driver.find(QStringLiteral("Last 1.5h")))
        state.SkipWithError("the pointer never reached the dots");
}
BENCHMARK(hoverDayStrip)->Unit(benchmark::kMillisecond);

} // namespace
