#pragma once

namespace ostrel {

// The talk key's press, from the moment it goes down until it is let go: waiting for the hold
// time, cancelled by a tap or a shortcut, or talking. Each event answers what the key hook must do
// now; the hook owns the timer and the callbacks.
struct TalkKeyPress {
    enum class Event {
        keyDown, // the talk key went down
        keyUp, // the talk key was let go
        otherKey, // any other key went down, or another modifier changed
        holdElapsed, // the scheduled begin step is due
    };

    struct Effects {
        bool queuePress = false; // queue onPress; it runs only if `pressed` still holds then
        bool scheduleBegin = false; // schedule the begin step the hold time from now
        bool cancelBegin = false; // drop the scheduled begin step
        bool queueCancel = false; // queue onCancel
        bool begin = false; // call onBegin now
        bool end = false; // call onEnd now

        bool operator==(const Effects&) const = default;
    };

    bool isDown = false;
    bool isTalking = false;
    // From the press until it is cancelled or ends after a hold.
    bool pressed = false;
    bool beginScheduled = false;

    Effects handle(Event event);

    bool operator==(const TalkKeyPress&) const = default;

private:
    Effects cancelPress(Effects effects);
};

} // namespace ostrel
