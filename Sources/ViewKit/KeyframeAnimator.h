#pragma once

#include "ViewKit/View.h"

#include <QVariant>
#include <functional>
#include <vector>

namespace viewkit {

// One step of a keyframe track: reach `value` after `duration` seconds, along a smooth
// cubic through the neighbouring keyframes, along a spring, or in a straight line.
struct Keyframe {
    enum class Kind { cubic, spring, linear };
    Kind kind;
    double value;
    double duration;
    Animation spring = Animation::springWithDuration(0.5, 0);
};
inline Keyframe CubicKeyframe(double value, double duration)
{
    return {Keyframe::Kind::cubic, value, duration};
}
inline Keyframe SpringKeyframe(double value, double duration, Animation spring = Animation::springWithDuration(0.5, 0))
{
    return {Keyframe::Kind::spring, value, duration, spring};
}
inline Keyframe LinearKeyframe(double value, double duration)
{
    return {Keyframe::Kind::linear, value, duration};
}

// A value's course through its keyframes from `start`.
class KeyframeTimeline {
public:
    KeyframeTimeline(double start, std::vector<Keyframe> keyframes);
    double value(double elapsed) const;
    double duration() const;

private:
    std::vector<double> times_; // when each keyframe is reached, the start at 0
    std::vector<double> values_;
    std::vector<Keyframe> keyframes_;
};

// A track of keyframes over one field of the animated value.
template <class Value>
struct KeyframeTrack {
    double Value::*field;
    std::vector<Keyframe> keyframes;
};

// Plays the keyframes over the value once whenever `trigger` changes (not when the view
// first appears); `content` is built every frame with the value at that moment, and with
// `initial` when at rest.
View keyframeAnimator(const QVariant& trigger, double duration, std::function<View(double elapsed)> content);

template <class Value>
View KeyframeAnimator(Value initial, const QVariant& trigger, std::function<View(const Value&)> content,
    std::vector<KeyframeTrack<Value>> tracks)
{
    double duration = 0;
    std::vector<std::pair<double Value::*, KeyframeTimeline>> timelines;
    for (auto& track : tracks) {
        timelines.emplace_back(track.field, KeyframeTimeline(initial.*track.field, std::move(track.keyframes)));
        duration = std::max(duration, timelines.back().second.duration());
    }
    return keyframeAnimator(trigger, duration, [initial, timelines, content = std::move(content)](double elapsed) {
        Value v = initial;
        if (elapsed >= 0) {
            for (const auto& [field, timeline] : timelines) {
                v.*field = timeline.value(elapsed);
            }
        }
        return content(v);
    });
}

} // namespace viewkit
