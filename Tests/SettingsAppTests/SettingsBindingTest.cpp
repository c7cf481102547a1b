// The one settings-change rule as the settings controls use it, on a real database file.
#include "ModelFixture.h"

#include "Observation/Observation.h"
#include "Ostrel/Features/Settings/SettingsBinding.h"
#include "OstrelCore/Database/Connection.h"
#include "Support/EventLoop.h"

#include <QCoreApplication>

using namespace ostrel;
using namespace modeltest;

namespace {

class SettingsBindingTest : public ModelTest {
protected:
    SettingsBindingTest() { build(); }
    ~SettingsBindingTest() override { observation.cancel(); }

    // What a fresh read of the database finds.
    AppSettings stored() { return SettingsStore(*db, clock, secrets).loadSettings(); }
    // Writes a document behind the model's back, so that a later save shows as its replacement.
    void storeBehindTheModel(const QString& name)
    {
        SettingsStore store(*db, clock, secrets);
        AppSettings other = model->settings.untracked();
        other.userName = name;
        store.save(other);
    }
    // Counts notifications of the model's settings from now on.
    void countNotifications()
    {
        observation = viewkit::withObservationTracking([this] { model->settings(); },
            [this] {
                ++notifications;
                QMetaObject::invokeMethod(
                    &context, [this] { countNotifications(); }, Qt::QueuedConnection);
            });
    }
    int notifications = 0;
    viewkit::Observation observation;
    // Queued re-registrations die with the test.
    QObject context;
};

TEST_F(SettingsBindingTest, AnEqualValueChangesNothingADifferentOneSavesTheWholeRecordOnce)
{
    const viewkit::Binding<qint64> awayAfter = bind(model.get(), &AppSettings::awayMinutes);
    storeBehindTheModel(QStringLiteral("Someone else"));
    countNotifications();

    awayAfter.set(model->settings.untracked().awayMinutes);
    runFor(0);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(stored().userName, QStringLiteral("Someone else")) << "nothing was saved";

    awayAfter.set(10);
    runFor(0);
    EXPECT_EQ(awayAfter.get(), 10);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(stored(), model->settings.untracked()) << "the whole record, the model's name included";
}

TEST_F(SettingsBindingTest, TypingANameSavesOncePerEditWithTheTextSoFar)
{
    const viewkit::Binding<QString> name = bind(model.get(), &AppSettings::userName);
    for (const QString& typed : {QStringLiteral("A"), QStringLiteral("Ad"), QStringLiteral("Ada")}) {
        name.set(typed);
        EXPECT_EQ(stored().userName, typed);
    }
}

TEST_F(SettingsBindingTest, AFailedSaveKeepsTheNewValueAndSaysSo)
{
    db->write([](Connection& c) {
        c.execute(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON users_settings BEGIN SELECT "
                                 "RAISE(ABORT, 'disk full'); END"));
        c.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON users_settings BEGIN SELECT "
                                 "RAISE(ABORT, 'disk full'); END"));
    });
    const AppSettings before = stored();
    bind(model.get(), &AppSettings::copyScreenshots).set(!before.copyScreenshots);

    EXPECT_EQ(model->settings.untracked().copyScreenshots, !before.copyScreenshots);
    EXPECT_EQ(stored().copyScreenshots, before.copyScreenshots);
    const QList<Peek> peeks = shownPeeks();
    ASSERT_EQ(peeks.size(), 1);
    const auto* message = std::get_if<Peek::Message>(&peeks.front().kind);
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->text.startsWith(QStringLiteral("Couldn't save your settings"))) << message->text.toStdString();
}

} // namespace
