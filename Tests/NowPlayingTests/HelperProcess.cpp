#include "HelperProcess.h"

#include "OstrelCore/NowPlaying/NowPlayingHelper.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>

using ostrel::NowPlayingMessage;

HelperProcess::HelperProcess(const QProcessEnvironment& environment)
{
    m_process.setProcessEnvironment(environment);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(ostrel::NowPlayingHelper::program(),
        ostrel::NowPlayingHelper::arguments(QStringLiteral(TUNEWIRE_LIBRARY_PATH)));
    m_process.waitForStarted(10000);
}

HelperProcess::~HelperProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

std::optional<NowPlayingMessage> HelperProcess::next(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
    QByteArray line = m_process.readLine();
    line.chop(1);
    const auto message = NowPlayingMessage::parse(line, QDateTime::currentDateTimeUtc());
    // Every line the helper writes must be one the app understands.
    EXPECT_TRUE(message) << "a line the app ignores: " << line.toStdString();
    return message ? message : next(int(std::max<qint64>(deadline.remainingTime(), 0)));
}

std::optional<NowPlayingMessage::Track> HelperProcess::nextTrack(int timeoutMs)
{
    const auto message = next(timeoutMs);
    const auto* track = message ? std::get_if<NowPlayingMessage::Track>(&message->value) : nullptr;
    EXPECT_TRUE(track) << "expected a track report";
    return track ? std::optional(*track) : std::nullopt;
}

std::optional<NowPlayingMessage::Track> HelperProcess::waitForTrack(
    const std::function<bool(const NowPlayingMessage::Track&)>& wanted, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (const auto message = next(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
        const auto* track = std::get_if<NowPlayingMessage::Track>(&message->value);
        if (track && wanted(*track))
            return *track;
        if (deadline.hasExpired())
            break;
    }
    return std::nullopt;
}

void HelperProcess::send(const ostrel::NowPlayingCommand& command)
{
    sendLine(command.line().toUtf8());
}

void HelperProcess::sendLine(const QByteArray& line)
{
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(5000);
}

std::optional<int> HelperProcess::closeInputAndWait(int timeoutMs)
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(timeoutMs) || m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

QByteArray HelperProcess::waitForExit(int timeoutMs)
{
    m_process.waitForFinished(timeoutMs);
    return m_process.readAllStandardOutput();
}
