#include "ViewKit/TimelineView.h"

#include "ViewKit/BodyContext.h"
#include "ViewKit/BuildSession.h"
#include "ViewKit/ModifierNode.h"

#include <cmath>
#include <optional>

namespace viewkit {

namespace {

// When a periodic timeline first showed: its beat counts from there.
struct TimelineStart {
    std::optional<double> time;
};

class TimelineNode final : public Node {
public:
    TimelineNode(TimelineSchedule schedule, std::function<View(const TimelineContext&)> content)
        : schedule_(schedule)
        , content_(std::move(content))
    {
    }

    void build(Element& self) const override
    {
        BuildSession& session = self.session();
        const TimelineContext context {session.frameDate(), session.frameTime()};
        addBodyChild(
            self, QStringLiteral("0"), [&] { return content_(context); }, self.stackAxis);
        if (!schedule_.paused && schedule_.interval > 0) {
            // The start is state of the timeline's identity, so that it outlasts a build.
            std::shared_ptr<TimelineStart> start;
            session.evaluateBody(self.identity() + QStringLiteral("<timeline"), self.environment(), [&] {
                start = std::static_pointer_cast<TimelineStart>(stateCell(typeid(TimelineStart),
                    std::source_location::current(), [] { return std::make_shared<TimelineStart>(); }));
                return View();
            });
            const double from = start->time.value_or(context.time);
            start->time = from;
            // The next whole interval since the timeline first showed, so that every value lasts
            // the interval, the first one too.
            const double beats = std::floor((context.time - from) / schedule_.interval + 1e-9) + 1;
            session.requestRebuild(self, from + beats * schedule_.interval);
        }
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& proposal) const override
    {
        return self.child(0).sizeThatFits(proposal);
    }
    QString kind() const override { return QStringLiteral("TimelineView"); }

private:
    TimelineSchedule schedule_;
    std::function<View(const TimelineContext&)> content_;
};

} // namespace

View TimelineView(TimelineSchedule schedule, std::function<View(const TimelineContext&)> content)
{
    return View(std::make_shared<const TimelineNode>(schedule, std::move(content)));
}

} // namespace viewkit
