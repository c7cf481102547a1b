#include "OstrelCore/Dictation/TalkKeyPress.h"

#include <utility>

namespace ostrel {

TalkKeyPress::Effects TalkKeyPress::handle(Event event)
{
    Effects effects;
    switch (event) {
    case Event::keyDown:
        if (isDown)
            return effects;
        isDown = pressed = beginScheduled = true;
        effects.queuePress = effects.scheduleBegin = true;
        return effects;
    case Event::keyUp:
        if (!isDown)
            return effects;
        isDown = false;
        effects.cancelBegin = std::exchange(beginScheduled, false);
        if (!isTalking)
            return cancelPress(effects);
        isTalking = pressed = false;
        effects.end = true;
        return effects;
    case Event::otherKey:
        // Once talking, typing goes on freely; before, it makes the press a shortcut.
        if (!isDown || isTalking)
            return effects;
        effects.cancelBegin = std::exchange(beginScheduled, false);
        return cancelPress(effects);
    case Event::holdElapsed:
        if (!std::exchange(beginScheduled, false) || !isDown || isTalking)
            return effects;
        isTalking = true;
        effects.begin = true;
        return effects;
    }
    return effects;
}

TalkKeyPress::Effects TalkKeyPress::cancelPress(Effects effects)
{
    effects.queueCancel = std::exchange(pressed, false);
    return effects;
}

} // namespace ostrel
