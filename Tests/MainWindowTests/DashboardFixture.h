#pragma once

#include "ModelFixture.h"

#include "OstrelCore/Tracking/ActivityStore.h"

namespace mainwindowtest {

// A model over 40 stored days: `back` minutes of work on the day `back` days ago (and another 10
// minutes three days back), the editor 40 minutes yesterday, the browser two hours six days back
// and the player five hours seven days back, just before the week.
class DashboardTest : public modeltest::ModelTest {
protected:
    DashboardTest()
    {
        ostrel::ActivityStore store(*db);
        for (int back = 1; back <= 40; ++back)
            session(store, back, back * 60, 10);
        session(store, 3, 600, 14);
        interval(store, QStringLiteral("editor"), modeltest::at(10, 0, 0, -1), 40 * 60);
        interval(store, QStringLiteral("browser"), modeltest::at(12, 0, 0, -6), 2 * 3600);
        interval(store, QStringLiteral("player"), modeltest::at(12, 0, 0, -7), 5 * 3600);
        build();
    }

    void session(ostrel::ActivityStore& store, int back, qint64 seconds, int hour)
    {
        const QDateTime start = modeltest::at(hour, 0, 0, -back);
        const ostrel::WorkTracker::Session s {QStringLiteral("S%1-%2").arg(back).arg(hour), day(-back).key(), start,
            start.addSecs(seconds), double(seconds)};
        store.save(s);
        store.end(s, s.lastActiveAt, ostrel::WorkTracker::EndReason::away);
    }

    void interval(ostrel::ActivityStore& store, const QString& id, const QDateTime& start, qint64 seconds)
    {
        const ostrel::AppInterval opened
            = store.openInterval(id, id.toUpper(), std::nullopt, ostrel::LocalDay(start, clock.calendar()), start);
        store.extendInterval(opened.id, start.addSecs(seconds));
    }
};

} // namespace mainwindowtest
