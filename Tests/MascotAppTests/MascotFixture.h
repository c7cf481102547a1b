#pragma once

#include "Ostrel/Features/Mascot/MascotController.h"

#include "MascotGallery.h"
#include "NotchFixture.h"

namespace mascottest {

using namespace ostrel;

// A mascot on a real model and notch controller over the platform fakes: the clock and every
// delayed step move only when the test says.
class MascotTest : public notchtest::NotchTest {
protected:
    MascotTest()
    {
        useBuiltArt();
        notch().onModeChange = [this](const NotchMode& old, const NotchMode& now) {
            if (m_mascot)
                m_mascot->notchModeChanged(old, now);
        };
        m_mascot = std::make_unique<MascotController>(*model, notch(), steps);
        mascot().random = [this] { return chance; };
    }

    MascotController& mascot() { return *m_mascot; }
    MascotState& state() { return mascot().state(); }
    platform::FakePanelWindow& mascotPanel() { return static_cast<platform::FakePanelWindow&>(mascot().panel()); }
    platform::FakePanelWindow& bubblePanel() { return static_cast<platform::FakePanelWindow&>(mascot().bubblePanel()); }
    // Time passes for the clock and the delayed steps together.
    void advance(double seconds)
    {
        clock.advance(seconds);
        steps.advance(seconds);
    }
    void changeSettings(const std::function<void(AppSettings&)>& change)
    {
        AppSettings settings = model->settings.untracked();
        change(settings);
        model->settings = settings;
    }
    QString face() { return toString(state().expression.untracked()); }
    bool resting() { return state().shown.untracked() && state().size.untracked() == MascotSize::tiny; }

    // What every random draw answers.
    double chance = 0.5;

private:
    std::unique_ptr<MascotController> m_mascot;
};

} // namespace mascottest
