#pragma once

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"

#include "Support/QStringPrinter.h"
#include "Support/TemporaryHome.h"

#include <QDateTime>
#include <QObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace modeltest {

// Tuesday 5 March 2024 in UTC, the day the simulated days start on; `dayOffset` moves around it.
inline QDateTime at(int hour, int minute, int second = 0, int dayOffset = 0)
{
    return QDateTime(QDate(2024, 3, 5).addDays(dayOffset), QTime(hour, minute, second), QTimeZone::utc());
}

inline platform::RunningApplication application(pid_t pid, const QString& id, const QString& name)
{
    return {pid, id, name, QStringLiteral("/usr/share/applications/") + id + QStringLiteral(".desktop"), true};
}

// A model on a real database file in a temporary home, a hand-moved clock and the platform fakes,
// with the system's signals wired to the model as start-up wires them. The user's day is played by
// moving the clock, setting the idle reading and ticking.
class ModelTest : public testing::Test {
protected:
    ModelTest();
    ~ModelTest() override;

    // A new model on the same database (the old one, if any, is gone first), not yet started.
    ostrel::AppModel& build();
    // The application quits and starts again `later` seconds on (uptime goes on too, as for a
    // program restart without a reboot).
    ostrel::AppModel& restart(double later);
    // The model and what start-up wired to it are gone, as when the application has quit.
    void dropModel();
    // An empty database for a fresh start: the model goes first, and with it the writes it still
    // had queued, which would otherwise land after the erasing.
    void eraseStore();

    // `seconds` of time in ten-second ticks while the idle reading is `idle` (kept by the user's
    // input, or growing when `idle` is absent: nobody touches anything). After each tick the day
    // reads it asked for come in, as they do long before the next one.
    void pass(double seconds, std::optional<double> idle = 1);
    // Runs the event loop until no more than `left` of the model's day reads are under way.
    void settleDayReads(quint64 left = 0);
    // Runs the event loop until the clipboard history's and the shelf's changes asked for so far
    // (pins, removals, clearing, drops) are stored and their lists show.
    void settleListChanges();
    void work(double seconds) { pass(seconds, 1); }
    void leave(double seconds) { pass(seconds, std::nullopt); }
    void bringToFront(const platform::RunningApplication& app) { platform.workspace.activate(app); }

    // The peeks shown since the last call, in order, the one showing now included (the notch
    // takes each one off the model as it shows it).
    QList<ostrel::Peek> shownPeeks();

    // The model's writes of the day's record asked for so far are stored (none without a model).
    void waitForWrites() const;
    // The day's record as stored, once the model's writes asked for so far are in.
    QList<ostrel::WorkSessionRecord> storedSessions(int dayOffset = 0) const;
    // Stored foreground seconds of one application on a day; 0 when it has no row.
    qint64 storedSeconds(const QString& bundleId, int dayOffset = 0) const;
    QList<ostrel::AppInterval> storedIntervals(int dayOffset = 0) const;
    ostrel::LocalDay day(int dayOffset = 0) const;

    testsupport::TemporaryHome home;
    std::unique_ptr<ostrel::DatabaseManager> db;
    ostrel::ManualClock clock {at(9, 0), QTimeZone::utc(), 1000};
    platform::FakePlatform platform;
    platform::MemorySecretStore secrets;
    // The keyring the models are built with; a test may point it at a real one before build().
    ostrel::SecretStore* keyring = &secrets;
    ostrel::FakeDialogs dialogs;
    std::unique_ptr<ostrel::AppModel> model;
    // Off: a peek stays showing until the test clears it, as when the notch is busy.
    bool notchTakesPeeks = true;

    const platform::RunningApplication editor
        = application(101, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"));
    const platform::RunningApplication browser
        = application(102, QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"));

private:
    void takePeek();

    std::unique_ptr<QObject> m_wiring;
    QList<ostrel::Peek> m_shown;
};

} // namespace modeltest
