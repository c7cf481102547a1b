// The overview's snapshot, the day's timeline and the rewind story, read off the main thread.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/TimelineReads.h"
#include "Ostrel/Features/Overview/DashboardData.h"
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
    QFuture<Reads> reads
        = QtConcurrent::run(m_dashboardPool.get(), [store, moment, timeline = TimelineReads::of(*this)] {
              Reads read {timeline, DashboardData::read(*store, moment)};
              read.timeline.read(*store);
              return read;
          });
    // The rest of the snapshot is the model's state when the reads are in. A timeline refreshed
    // meanwhile (or a new day) makes the one read here stale.
    platform::whenReady(reads, &m_dashboardTask, [this, moment, done = std::move(done)](const Reads& result) {
        if (result.timeline.current(*this))
            result.timeline.apply(*this, awaySeconds());
        done(DashboardData::assemble(*this, moment, result.dashboard));
    });
}

void AppModel::loadRewind()
{
    const ActivityStore* store = &m_activity;
    QFuture<TimelineReads> reads
        = QtConcurrent::run(m_dashboardPool.get(), [store, read = TimelineReads::of(*this)]() mutable {
              read.readStory(*store);
              return read;
          });
    // A story told meanwhile, by a refresh on the main thread, was read later than this one.
    platform::whenReady(reads, &m_dashboardTask, [this, told = rewindBlocks.untracked()](const TimelineReads& result) {
        if (result.current(*this) && rewindBlocks.untracked() == told)
            result.apply(*this, awaySeconds());
    });
}

} // namespace ostrel
