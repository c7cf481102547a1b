// The overview's snapshot, the day's timeline and the rewind story, read off the main thread.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/TimelineReads.h"
#include "Ostrel/Features/Overview/DashboardData.h"
#include "OstrelCore/Database/WriteQueue.h"
#include "Platform/WhenReady.h"

#include <QtConcurrent>

namespace ostrel {

void AppModel::loadDashboard(std::function<void(const DashboardData&)> done)
{
    // The overview refreshes the day's timeline and story with each snapshot; both are read here,
    // in one task, so that the page's refresh reads nothing on the main thread.
    struct Reads {
        TimelineReads timeline;
        DashboardData::StoreReads dashboard;
    };
    const DashboardData::Moment moment = DashboardData::moment(*this);
    const ActivityStore* store = &m_activity;
    QFuture<Reads> reads = QtConcurrent::run(
        m_dashboardPool.get(), [store, moment, timeline = askDayReads(), written = m_writes->barrier()] {
            written.wait();
            Reads read {timeline, DashboardData::read(*store, moment)};
            read.timeline.read(*store);
            return read;
        });
    // The rest of the snapshot is the model's state when the reads are in.
    platform::whenReady(reads, &m_dashboardTask, [this, moment, done = std::move(done)](const Reads& result) {
        ++m_dayReadsIn;
        showDayReads(result.timeline);
        done(DashboardData::assemble(*this, moment, result.dashboard));
    });
}

QFuture<void> AppModel::loadRewind()
{
    return loadDayReads(false);
}

QFuture<void> AppModel::loadTimeline()
{
    return loadDayReads(true);
}

QFuture<void> AppModel::loadDayReads(bool timelines, std::function<void()> then)
{
    const ActivityStore* store = &m_activity;
    QFuture<TimelineReads> reads = QtConcurrent::run(
        m_dashboardPool.get(), [store, timelines, read = askDayReads(), written = m_writes->barrier()]() mutable {
            written.wait();
            if (timelines)
                read.read(*store);
            else
                read.readStory(*store);
            return read;
        });
    return platform::whenReady(reads, &m_dashboardTask, [this, then = std::move(then)](const TimelineReads& result) {
        ++m_dayReadsIn;
        showDayReads(result);
        if (then)
            then();
    });
}

} // namespace ostrel
