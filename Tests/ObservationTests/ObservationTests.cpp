// What notifies and how often: observed fields and tracking passes, without any view.
#include "Observation/Observable.h"

#include <QString>

#include <gtest/gtest.h>

using namespace viewkit;

namespace {

struct Model {
    Observable<int> count {0};
    Observable<QString> title {QStringLiteral("Today")};
    Observable<int, Notify::always> tick {0};
};

} // namespace

TEST(Observation, ObserversFireOnceOnTheFirstRealChange)
{
    Model model;
    int fired = 0;
    withObservationTracking([&] { (void)model.count(); }, [&] { ++fired; });

    model.count = 0; // equal: no notification
    EXPECT_EQ(fired, 0);
    model.title = QStringLiteral("Other"); // not read by the tracked closure
    EXPECT_EQ(fired, 0);
    model.count = 1;
    EXPECT_EQ(fired, 1);
    model.count = 2; // the observation has been used up
    EXPECT_EQ(fired, 1);
}

TEST(Observation, AnAlwaysNotifyingFieldNotifiesOnEqualWrites)
{
    Model model;
    int fired = 0;
    withObservationTracking([&] { (void)model.tick(); }, [&] { ++fired; });
    model.tick = 0;
    EXPECT_EQ(fired, 1);
}

TEST(Observation, UntrackedReadsAndCancelledObservationsDoNotFire)
{
    Model model;
    int fired = 0;
    withObservationTracking([&] { (void)model.count.untracked(); }, [&] { ++fired; });
    model.count = 5;
    EXPECT_EQ(fired, 0);

    const Observation observation = withObservationTracking([&] { (void)model.count(); }, [&] { ++fired; });
    EXPECT_TRUE(observation.isPending());
    observation.cancel();
    model.count = 6;
    EXPECT_EQ(fired, 0);
}

TEST(Observation, ObservableOutlivedByItsObserverIsHarmless)
{
    int fired = 0;
    {
        Model model;
        withObservationTracking([&] { (void)model.count(); }, [&] { ++fired; });
    }
    EXPECT_EQ(fired, 0);
}
