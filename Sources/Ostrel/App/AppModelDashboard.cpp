// The overview's snapshot, read off the main thread.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Overview/DashboardData.h"
#include "Platform/WhenReady.h"

#include <QtConcurrent>

namespace ostrel {

void AppModel::loadDashboard(std::function<void(const DashboardData&)> done)
{
    const DashboardData::Moment moment = DashboardData::moment(*this);
    const ActivityStore* store = &m_activity;
    QFuture<DashboardData::StoreReads> reads
        = QtConcurrent::run(m_dashboardPool.get(), [store, moment] { return DashboardData::read(*store, moment); });
    // The rest of the snapshot is the model's state when the reads are in.
    platform::whenReady(
        reads, &m_dashboardTask, [this, moment, done = std::move(done)](const DashboardData::StoreReads& result) {
            done(DashboardData::assemble(*this, moment, result));
        });
}

} // namespace ostrel
