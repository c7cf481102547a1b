// Every flow that asks a desktop service over D-Bus or the accessibility bus, against real peers
// that answer and peers that hang: the event loop never waits on them, and what the user asked for
// still ends in a clear result. Each case prints its longest stall, which the bench reports.
#include "HungBusTests/BusFlows.h"

#include "Support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace busflows;

namespace {

// Well above a frame and what a machine busy with parallel builds and tests adds to a redraw
// (up to about a third of a second), below the shortest time-out of a service (a second): a flow
// that waits on a peer fails it whatever the machine. The bench keeps the figures to meet.
constexpr qint64 generousMs = 700;

// Any card at all: what ends a hold whose field could not be read depends on what was heard.
const QString anyCard = QStringLiteral("*");

struct Flow {
    const char* name;
    Run (*run)(Services);
    // What the user is shown in the end, with the peers answering and hung.
    QString answering;
    QString hung;
};

const Flow flows[] = {
    {"contactsRow", &contactsRow, QStringLiteral("Finds people by name for messages and emails."),
        QStringLiteral("Looking for your address book\u2026")},
    {"contactHints", &contactHints, anyCard, anyCard},
    {"permissionsRefresh", &permissionsRefresh, QStringLiteral("Allow"),
        QStringLiteral("The desktop's accessibility bus isn't running: log out and in again so that your session "
                       "starts it.")},
    {"mediaCommand", &mediaCommand, QStringLiteral("Play / pause"), QStringLiteral("No player is running")},
    {"notificationsRetry", &notificationsRetry, QStringLiteral("Listening"), QStringLiteral("Listening")},
    {"accessibilityStart", &accessibilityStart, anyCard, anyCard},
    {"talkKey", &talkKey, QStringLiteral("Thanks for the notes."), anyCard},
    {"draftChange", &draftChange, QStringLiteral("Updated the message. Press Send when it looks right."),
        QStringLiteral("Click into the message box, then say it again")},
    {"correctionWatcher", &correctionWatcher, {}, {}},
};

struct Case {
    const Flow* flow;
    Services services;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.flow->name << (c.services == Services::hung ? ", hung" : ", answering");
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Flow& flow : flows) {
        for (const Services services : {Services::answering, Services::hung})
            all.push_back({&flow, services});
    }
    return all;
}

class HungBus : public testing::TestWithParam<Case> { };

TEST_P(HungBus, TheEventLoopNeverWaitsAndTheFlowEnds)
{
    const Case& c = GetParam();
    busflows::Run run;
    try {
        run = c.flow->run(c.services);
    } catch (const Unavailable& missing) {
        GTEST_SKIP() << missing.what();
    }
    std::cout << "longest stall: " << run.stallMs << " ms" << std::endl;
    EXPECT_LE(run.stallMs, generousMs);
    const QString& expected = c.services == Services::hung ? c.flow->hung : c.flow->answering;
    if (expected == anyCard) {
        EXPECT_FALSE(run.shown.isEmpty());
    } else {
        EXPECT_EQ(run.shown, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Flows, HungBus, testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.flow->name) + (info.param.services == Services::hung ? "_hung" : "_answering");
});

} // namespace
