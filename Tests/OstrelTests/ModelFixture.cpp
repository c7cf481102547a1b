#include "ModelFixture.h"

#include "OstrelCore/Tracking/ActivityStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

using namespace ostrel;

namespace modeltest {

namespace {

// Turns the event loop until no more than `left` of what `underWay` counts is under way, or ten
// seconds have passed. It never sleeps: a simulated day settles its reads at every tick.
template <typename Count>
void settle(Count underWay, quint64 left)
{
    const QDeadlineTimer deadline(10'000);
    while (underWay() > left && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::yieldCurrentThread();
    }
}

} // namespace

ModelTest::ModelTest()
    : db(DatabaseManager::open(home.filePath(QStringLiteral("ostrel.sqlite"))))
{
}

ModelTest::~ModelTest() = default;

AppModel& ModelTest::build()
{
    dropModel();
    model = std::make_unique<AppModel>(
        *db, clock, platform.services(), *keyring, dialogs, home.filePath(QStringLiteral("data")));

    // What the system observers of start-up do.
    m_wiring = std::make_unique<QObject>();
    AppModel* target = model.get();
    QObject* context = m_wiring.get();
    QObject::connect(&platform.workspace, &platform::Workspace::applicationActivated, context,
        [target](const platform::RunningApplication& app) { target->appActivated(app); });
    QObject::connect(&platform.workspace, &platform::Workspace::activeApplicationCleared, context,
        [target] { target->appActivated(std::nullopt); });
    QObject::connect(&platform.workspace, &platform::Workspace::applicationLaunched, context,
        [target](const platform::RunningApplication& app) { target->appLaunched(app); });
    QObject::connect(
        &platform.systemEvents, &platform::SystemEvents::willSleep, context, [target] { target->systemWillSleep(); });
    QObject::connect(
        &platform.systemEvents, &platform::SystemEvents::sessionLocked, context, [target] { target->screenLocked(); });
    for (auto signal : {&platform::SystemEvents::didWake, &platform::SystemEvents::sessionUnlocked,
             &platform::SystemEvents::timeZoneChanged})
        QObject::connect(&platform.systemEvents, signal, context, [target] { target->tick(); });
    return *model;
}

AppModel& ModelTest::restart(double later)
{
    model->stop();
    takePeek();
    dropModel();
    clock.advance(later);
    build().start();
    return *model;
}

void ModelTest::dropModel()
{
    m_wiring.reset();
    model.reset();
}

void ModelTest::eraseStore()
{
    dropModel();
    db->eraseAll();
}

void ModelTest::pass(double seconds, std::optional<double> idle)
{
    for (double passed = 0; passed < seconds; passed += 10) {
        clock.advance(10);
        platform.idleTime.seconds = idle ? *idle : platform.idleTime.seconds + 10;
        const quint64 before = model->dayReadsUnderWay();
        model->tick();
        settleDayReads(before);
        if (notchTakesPeeks)
            takePeek();
    }
}

void ModelTest::settleDayReads(quint64 left)
{
    settle([this] { return model->dayReadsUnderWay(); }, left);
    ASSERT_LE(model->dayReadsUnderWay(), left) << "the day reads did not come in";
}

void ModelTest::settleListChanges()
{
    settle([this] { return model->listChangesUnderWay(); }, 0);
    ASSERT_EQ(model->listChangesUnderWay(), 0u) << "the list changes did not show";
}

void ModelTest::takePeek()
{
    if (const std::optional<Peek> showing = model->peek.untracked()) {
        m_shown.append(*showing);
        model->peek = std::nullopt;
    }
}

QList<Peek> ModelTest::shownPeeks()
{
    takePeek();
    return std::exchange(m_shown, {});
}

void ModelTest::waitForWrites() const
{
    if (model)
        model->waitForWrites();
}

QList<WorkSessionRecord> ModelTest::storedSessions(int dayOffset) const
{
    waitForWrites();
    return ActivityStore(*db).sessions(day(dayOffset));
}

qint64 ModelTest::storedSeconds(const QString& bundleId, int dayOffset) const
{
    waitForWrites();
    for (const AppUsageRecord& record : ActivityStore(*db).usage(day(dayOffset))) {
        if (record.bundleId == bundleId)
            return record.foregroundSeconds;
    }
    return 0;
}

QList<AppInterval> ModelTest::storedIntervals(int dayOffset) const
{
    waitForWrites();
    const Calendar calendar = clock.calendar();
    return ActivityStore(*db).intervals(day(dayOffset).startDate(calendar), day(dayOffset).endDate(calendar));
}

LocalDay ModelTest::day(int dayOffset) const
{
    return LocalDay(at(12, 0, 0, dayOffset), clock.calendar());
}

} // namespace modeltest
