// The one countdown: started, extended, stopped, pulsed once a minute, rung at its end, and kept
// across restarts.
#include "Ostrel/App/AppModel.h"

#include "OstrelCore/Notch/IslandRules.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/PlatformServices.h"

namespace ostrel {

namespace {

const QString countdownKey = QStringLiteral("countdown_timer");
const QString timerSymbol = QStringLiteral("timer");

} // namespace

void AppModel::startTimer(qint64 minutes)
{
    // Under a minute there is nothing to count down: "zero minutes" would ring at once.
    if (minutes < 1)
        return;
    timer = CountdownTimer(minutes, std::nullopt, m_clock.now());
    m_lastMinutesLeft.reset();
    saveCountdown();
    startCountdownTicker();
    peek = Peek {Peek::Pulse {QStringLiteral("%1 min timer started").arg(minutes), timerSymbol}};
}

void AppModel::extendTimer(qint64 minutes)
{
    std::optional<CountdownTimer> running = timer.untracked();
    if (!running) {
        startTimer(minutes);
        return;
    }
    running->extend(minutes, m_clock.now());
    timer = running;
    m_lastMinutesLeft.reset();
    saveCountdown();
    startCountdownTicker();
}

void AppModel::stopTimer()
{
    timer = std::nullopt;
    m_countdownTicker.stop();
    saveCountdown();
}

void AppModel::startCountdownTicker()
{
    // Restarting the one ticker: there is never a second.
    m_countdownTicker.start();
}

void AppModel::countdownTick()
{
    const std::optional<CountdownTimer> running = timer.untracked();
    if (!running) {
        m_countdownTicker.stop();
        return;
    }
    const QDateTime now = m_clock.now();
    if (running->isFinished(now)) {
        stopTimer();
        m_platform.systemSound().play(QStringLiteral("Glass"));
        peek = Peek {Peek::TimerDone {running->label}};
        return;
    }
    const qint64 left = running->minutesLeft(now);
    if (IslandRules::timerShouldPulse(m_lastMinutesLeft, left) && !prompterActive.untracked() && !peek.untracked()) {
        peek = Peek {Peek::Pulse {
            left == 1 ? QStringLiteral("1 minute left") : QStringLiteral("%1 minutes left").arg(left), timerSymbol}};
    }
    m_lastMinutesLeft = left;
}

void AppModel::restoreCountdown()
{
    const std::optional<CountdownTimer> stored = m_settingsStore.codable<CountdownTimer>(countdownKey);
    // One that ended while the application was not running is let go without a sound.
    if (!stored || !(m_clock.now() < stored->endsAt))
        return;
    timer = stored;
    startCountdownTicker();
}

void AppModel::saveCountdown()
{
    runLoggingFailure("Saving the countdown", [&] { m_settingsStore.setCodable(timer.untracked(), countdownKey); });
}

} // namespace ostrel
