#include "ViewKit/KeyframeAnimator.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/ModifierNode.h"
#include "ViewKit/State.h"

#include <algorithm>

namespace viewkit {

KeyframeTimeline::KeyframeTimeline(double start, std::vector<Keyframe> keyframes)
    : keyframes_(std::move(keyframes))
{
    times_.push_back(0);
    values_.push_back(start);
    for (const Keyframe& k : keyframes_) {
        times_.push_back(times_.back() + std::max(k.duration, 0.0));
        values_.push_back(k.value);
    }
}

double KeyframeTimeline::duration() const
{
    return times_.back();
}

double KeyframeTimeline::value(double elapsed) const
{
    const auto after = std::upper_bound(times_.begin(), times_.end(), elapsed);
    if (after == times_.end()) {
        return values_.back();
    }
    const std::size_t i = std::size_t(after - times_.begin()); // the keyframe being approached
    const double t0 = times_[i - 1], t1 = times_[i], span = t1 - t0;
    const double a = values_[i - 1], b = values_[i];
    const double local = elapsed - t0;
    const Keyframe& k = keyframes_[i - 1];
    switch (k.kind) {
    case Keyframe::Kind::linear: return a + (b - a) * local / span;
    case Keyframe::Kind::spring: return a + (b - a) * k.spring.progress(local);
    case Keyframe::Kind::cubic: break;
    }
    // Cubic Hermite with Catmull-Rom tangents (rest at the ends), so consecutive cubic
    // keyframes join without a kink.
    const auto tangent = [&](std::size_t j) {
        if (j == 0 || j + 1 >= values_.size()) {
            return 0.0;
        }
        return (values_[j + 1] - values_[j - 1]) / (times_[j + 1] - times_[j - 1]);
    };
    const double s = local / span, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a + (s3 - 2 * s2 + s) * span * tangent(i - 1) + (-2 * s3 + 3 * s2) * b
        + (s3 - s2) * span * tangent(i);
}

namespace {

struct KeyframePlayback {
    QVariant trigger;
    std::optional<double> start;
};

class KeyframeAnimatorNode final : public Node {
public:
    KeyframeAnimatorNode(QVariant trigger, double duration, std::function<View(double)> content)
        : trigger_(std::move(trigger))
        , duration_(duration)
        , content_(std::move(content))
    {
    }

    void build(Element& self) const override
    {
        BuildSession& session = self.session();
        addBodyChild(
            self, QStringLiteral("0"),
            [&] {
                const auto playback
                    = state(std::make_shared<KeyframePlayback>(KeyframePlayback {trigger_, std::nullopt})).get();
                const double now = session.frameTime();
                if (playback->trigger != trigger_) {
                    playback->trigger = trigger_;
                    playback->start = self.environment().reduceMotion ? std::nullopt : std::optional<double>(now);
                }
                if (playback->start && now - *playback->start >= duration_) {
                    playback->start.reset();
                }
                if (playback->start) {
                    session.requestRebuild(self, now + 1.0 / 60);
                }
                return content_(playback->start ? now - *playback->start : -1);
            },
            self.stackAxis);
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& proposal) const override
    {
        return self.child(0).sizeThatFits(proposal);
    }
    QString kind() const override { return QStringLiteral("KeyframeAnimator"); }

private:
    QVariant trigger_;
    double duration_;
    std::function<View(double)> content_;
};

} // namespace

View keyframeAnimator(const QVariant& trigger, double duration, std::function<View(double elapsed)> content)
{
    return View(std::make_shared<const KeyframeAnimatorNode>(trigger, duration, std::move(content)));
}

} // namespace viewkit
