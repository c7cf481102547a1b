#pragma once

#include "Ostrel/Features/Notch/NotchController.h"
#include "OstrelCore/Support/DelayedSteps.h"

#include "ModelFixture.h"

namespace notchtest {

using namespace ostrel;

// A started-less model with a notch controller on the fake panel and pointer, whose delays move
// only when the test advances them. The screen is 1440 × 900 with a top panel 30 points tall.
class NotchTest : public modeltest::ModelTest {
protected:
    NotchTest()
    {
        notchTakesPeeks = false;
        // A top panel 30 points tall.
        platform.screens.list
            = {platform::Screen {QStringLiteral("Fake"), QRect(0, 0, 1440, 900), QRect(0, 30, 1440, 870), true}};
        build();
    }

    NotchController& notch()
    {
        if (!m_notch) {
            m_notch = std::make_unique<NotchController>(*model, steps);
            m_notch->onPeek = [this](const Peek& peek) { told.append(peek); };
        }
        return *m_notch;
    }
    // A notch belongs to its model: it goes before the model does, and the next use makes a new one.
    ostrel::AppModel& restart(double later)
    {
        m_notch.reset();
        return ModelTest::restart(later);
    }
    NotchMode mode() { return notch().state().mode.untracked(); }
    platform::FakePanelWindow& panel() { return platform.panelWindows.current(); }
    // Sets a peek on the model the way the rest of the application does.
    void send(const Peek& peek)
    {
        model->peek = peek;
        steps.advance(0);
    }

    ManualDelayedSteps steps;
    QList<Peek> told;

private:
    std::unique_ptr<NotchController> m_notch;
};

} // namespace notchtest
