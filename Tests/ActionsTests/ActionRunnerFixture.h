#pragma once

#include "Ostrel/Features/Actions/ActionRunner.h"
#include "Ostrel/Features/Actions/MeetingNotesControl.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "Platform/Testing/FakePlatform.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ostream>

namespace ostrel {

inline void PrintTo(const ActionOutcome& outcome, std::ostream* out)
{
    *out << "{\"" << outcome.title.toStdString() << "\", "
         << (outcome.detail ? '"' + outcome.detail->toStdString() + '"' : std::string("none")) << ", \""
         << outcome.symbol.toStdString() << "\", " << (outcome.ok ? "ok" : "failed") << "}";
}

} // namespace ostrel

// A runner on the in-memory platform, a hand-moved clock and hand-moved delays.
class ActionRunnerFixture : public ::testing::Test {
protected:
    using Outcome = ostrel::ActionOutcome;

    ostrel::ActionRunner::Dependencies dependencies()
    {
        auto deps = ostrel::ActionRunner::Dependencies::of(
            platform.services(), clock, delays, http, [this] { return emailApp; });
        deps.region = QStringLiteral("IN");
        return deps;
    }

    // Runs a command to its end, moving the delays along as a sequence needs them.
    Outcome run(const ostrel::VoiceCommand& command)
    {
        std::optional<Outcome> outcome;
        runner->run(command, [&](const Outcome& done) { outcome = done; });
        EXPECT_TRUE(waitUntil([&] {
            if (!outcome && delays.pendingCount() > 0)
                delays.advance(1);
            return outcome.has_value();
        }));
        return outcome.value_or(Outcome {"<never finished>", std::nullopt, {}, false});
    }

    platform::RunningApplication runningApp(pid_t pid, const QString& id, const QString& name)
    {
        platform::RunningApplication application {
            pid, id, name, QStringLiteral("/usr/share/applications/") + id + ".desktop", true};
        platform.workspace.launch(application);
        return application;
    }

    platform::FakePlatform platform;
    ostrel::ManualClock clock {QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC), QTimeZone::utc(), 100};
    ostrel::ManualDelayedSteps delays;
    ostrel::HTTPClient http;
    ostrel::EmailApp emailApp = ostrel::EmailApp::gmail;
    std::unique_ptr<ostrel::ActionRunner> runner = std::make_unique<ostrel::ActionRunner>(dependencies());
};
