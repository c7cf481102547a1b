// The UI thread never waits on another process: the real application on a desktop whose services
// hang, driven through the flows a person uses, keeps its UI thread free. Each case prints the
// longest stall it measured, which the responsiveness benchmark gathers; the same flows with the
// services answering are disabled cases the benchmark runs.
#include "ResponsivenessTests/Flows.h"
#include "ResponsivenessTests/Heartbeat.h"
#include "ResponsivenessTests/RunningTavrin.h"
#include "ResponsivenessTests/ServiceDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Far above a frame, far below the seconds a call to a hung service waits: a stall over it is a
// wait on a service, not a slow frame of a loaded machine.
constexpr double boundMs = 500;

struct Case {
    Services services;
    Flow flow;
};

void PrintTo(const Case& tried, std::ostream* out)
{
    *out << (tried.services == Services::hung ? "hung: " : "answering: ") << tried.flow.name;
}

class Responsiveness : public testing::TestWithParam<Case> { };

TEST_P(Responsiveness, TheUiThreadNeverStallsLong)
{
    const Case& tried = GetParam();
    ServiceDesktop desktop(tried.services);
    Heartbeat beat;
    RunningTavrin tavrin;
    beat.settle(tried.flow.afterStartMs);
    desktop.hangTheSoundServer();
    beat.restart();
    tried.flow.run(tavrin, beat);
    const double stall = beat.longestStallMs();
    std::printf("longest stall: %.1f ms, %.1f ms of it on a processor\n", stall, beat.longestStallRanMs());
    RecordProperty("longestStallMs", int(stall + 0.5));
    EXPECT_LE(stall, boundMs);
}

std::vector<Case> cases(Services services)
{
    std::vector<Case> all;
    for (const Flow& flow : flows())
        all.push_back({services, flow});
    return all;
}

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.flow.name;
}

INSTANTIATE_TEST_SUITE_P(Hung, Responsiveness, testing::ValuesIn(cases(Services::hung)), caseName);
// Run by the benchmark: the same flows with every service answering.
INSTANTIATE_TEST_SUITE_P(DISABLED_Answering, Responsiveness, testing::ValuesIn(cases(Services::answering)), caseName);

} // namespace
