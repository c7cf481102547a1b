// The application as a person starts it: it stays up with no window and quits cleanly on a signal.
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

namespace {

class TavrinProcess : public testing::TestWithParam<int> {};

TEST_P(TavrinProcess, StaysUpUntilSignalledThenExitsCleanly)
{
    testsupport::TemporaryHome home;
    QProcess tavrin;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tavrin.setProcessEnvironment(environment);
    tavrin.start(QStringLiteral(TAVRIN_BINARY_DIR "/Tavrin"), {});
    ASSERT_TRUE(tavrin.waitForStarted(10000));

    EXPECT_FALSE(tavrin.waitForFinished(1500)) << "Tavrin quit on its own";

    ::kill(static_cast<pid_t>(tavrin.processId()), GetParam());
    ASSERT_TRUE(tavrin.waitForFinished(10000));
    EXPECT_EQ(tavrin.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tavrin.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, TavrinProcess, testing::Values(SIGTERM, SIGINT, SIGHUP));

} // namespace
