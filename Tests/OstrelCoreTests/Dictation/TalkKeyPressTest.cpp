#include "OstrelCore/Dictation/TalkKeyPress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ostrel;

namespace {

using Event = TalkKeyPress::Event;

// The callbacks a run of events produces, as the hook would call them: queued ones by name, and
// the begin step only when it was scheduled and not dropped since.
std::string callbacksOf(const std::vector<Event>& events)
{
    TalkKeyPress press;
    std::string out;
    for (Event event : events) {
        const TalkKeyPress::Effects effects = press.handle(event);
        if (effects.queuePress)
            out += "press ";
        if (effects.queueCancel)
            out += "cancel ";
        if (effects.begin)
            out += "begin ";
        if (effects.end)
            out += "end ";
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

TEST(TalkKeyPress, turnsEveryRowOfThePressTableIntoItsCallbacks)
{
    const struct {
        const char* name;
        std::vector<Event> events;
        const char* callbacks;
    } cases[] = {
        {"hold then release", {Event::keyDown, Event::holdElapsed, Event::keyUp}, "press begin end"},
        {"tap", {Event::keyDown, Event::keyUp}, "press cancel"},
        {"shortcut, then release", {Event::keyDown, Event::otherKey, Event::keyUp}, "press cancel"},
        {"more keys after the cancel", {Event::keyDown, Event::otherKey, Event::otherKey, Event::keyUp},
            "press cancel"},
        {"the cancelled step never begins", {Event::keyDown, Event::otherKey, Event::holdElapsed, Event::keyUp},
            "press cancel"},
        {"typing while talking", {Event::keyDown, Event::holdElapsed, Event::otherKey, Event::keyUp},
            "press begin end"},
        {"pressed again while down", {Event::keyDown, Event::keyDown, Event::holdElapsed, Event::keyUp},
            "press begin end"},
        {"release and keys while idle", {Event::keyUp, Event::otherKey, Event::holdElapsed}, ""},
        {"a late step after a tap", {Event::keyDown, Event::keyUp, Event::holdElapsed}, "press cancel"},
        {"a second hold",
            {Event::keyDown, Event::holdElapsed, Event::keyUp, Event::keyDown, Event::holdElapsed, Event::keyUp},
            "press begin end press begin end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(callbacksOf(c.events), c.callbacks) << c.name;
}

TEST(TalkKeyPress, schedulesTheBeginStepOnPressAndDropsItOnReleaseOrShortcut)
{
    TalkKeyPress press;
    EXPECT_EQ(press.handle(Event::keyDown), (TalkKeyPress::Effects {.queuePress = true, .scheduleBegin = true}));
    EXPECT_EQ(press.handle(Event::otherKey), (TalkKeyPress::Effects {.cancelBegin = true, .queueCancel = true}));
    // Held after the cancel: the release only returns to idle.
    EXPECT_EQ(press.handle(Event::keyUp), TalkKeyPress::Effects {});
    EXPECT_EQ(press, TalkKeyPress {});

    press.handle(Event::keyDown);
    EXPECT_EQ(press.handle(Event::keyUp), (TalkKeyPress::Effects {.cancelBegin = true, .queueCancel = true}));
    EXPECT_EQ(press, TalkKeyPress {});
}

} // namespace
