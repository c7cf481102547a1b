#include "Platform/OwnedChild.h"
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

namespace {

// Run as a process of its own by the test below: starts a helper tied to it, says the helper's
// process id and waits to be killed.
TEST(OwnedChildPeer, DISABLED_StartsAHelperAndWaits)
{
    QProcess helper;
    helper.setProgram(QStringLiteral("sleep"));
    helper.setArguments({QStringLiteral("600")});
    platform::endWithTavrin(helper);
    helper.start();
    ASSERT_TRUE(helper.waitForStarted());
    std::cout << "helper " << helper.processId() << std::endl;
    QThread::sleep(600);
}

TEST(OwnedChild, AHelperEndsWhenTavrinIsKilled)
{
    const auto peer = testsupport::startThisTest("OwnedChildPeer.*");
    std::string line;
    while ((line = peer->readLine(30000)).rfind("helper ", 0) != 0) { }
    const pid_t helper = std::stoi(line.substr(7));
    EXPECT_FALSE(testsupport::processEnded(helper));

    ::kill(peer->pid(), SIGKILL);
    EXPECT_TRUE(waitUntil([&] { return testsupport::processEnded(helper); }));
}

} // namespace
