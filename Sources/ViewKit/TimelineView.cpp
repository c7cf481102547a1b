#include "ViewKit/TimelineView.h"

#include "ViewKit/BodyContext.h"
#include "ViewKit/BuildSession.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/ModifierNode.h"

#include <optional>

namespace viewkit {

namespace {

// When a periodic timeline first showed: its beat counts from there.
struct TimelineStart {
    std::optional<double> time;
};

// The next whole interval since `from`, so that every periodic value lasts the interval, the
// first one too; an animation's next frame on the clock's grid.
double nextBeat(const TimelineSchedule& schedule, double from, double time)
{
    return schedule.onFrameGrid ? FrameClock::nextFrame(time, schedule.interval)
                                : FrameBeat::nextGridPoint(time, schedule.interval, from);
}

bool ticks(const TimelineSchedule& schedule)
{
    return !schedule.paused && schedule.interval > 0;
}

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
        if (ticks(schedule_)) {
            // The start is state of the timeline's identity, so that it outlasts a build.
            std::shared_ptr<TimelineStart> start;
            session.evaluateBody(self.identity() + QStringLiteral("<timeline"), self.environment(), [&] {
                start = std::static_pointer_cast<TimelineStart>(stateCell(typeid(TimelineStart),
                    std::source_location::current(), [] { return std::make_shared<TimelineStart>(); }));
                return View();
            });
            const double from = start->time.value_or(context.time);
            start->time = from;
            session.requestRebuild(self, nextBeat(schedule_, from, context.time));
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

// What a timeline canvas shows: the date its drawing is for, and its beat's start.
struct CanvasFrame {
    TimelineContext shown;
    double from = 0;
};

class TimelineCanvasNode final : public Node {
public:
    TimelineCanvasNode(TimelineSchedule schedule, std::function<void(CanvasContext&, const TimelineContext&)> draw)
        : schedule_(schedule)
        , draw_(std::move(draw))
    {
    }

    void build(Element& self) const override
    {
        const BuildSession& session = self.session();
        auto frame = std::make_shared<CanvasFrame>(
            CanvasFrame {{session.frameDate(), session.frameTime()}, session.frameTime()});
        self.nodeData<std::shared_ptr<CanvasFrame>>() = frame;
        self.addChild(Canvas([draw = draw_, frame](CanvasContext& canvas) { draw(canvas, frame->shown); }),
            self.environment(), QStringLiteral("0"), self.stackAxis);
        scheduleNext(self);
    }
    void redraw(Element& self) const override
    {
        const BuildSession& session = self.session();
        self.nodeData<std::shared_ptr<CanvasFrame>>()->shown = {session.frameDate(), session.frameTime()};
        self.damage(self.paintBounds());
        scheduleNext(self);
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& proposal) const override
    {
        return self.child(0).sizeThatFits(proposal);
    }
    bool drawsOnlyChildren() const override { return true; }
    QString kind() const override { return QStringLiteral("TimelineCanvas"); }

private:
    void scheduleNext(Element& self) const
    {
        if (ticks(schedule_)) {
            const CanvasFrame& frame = *self.nodeData<std::shared_ptr<CanvasFrame>>();
            self.session().requestRedraw(self, nextBeat(schedule_, frame.from, frame.shown.time));
        }
    }

    TimelineSchedule schedule_;
    std::function<void(CanvasContext&, const TimelineContext&)> draw_;
};

} // namespace

View TimelineCanvas(TimelineSchedule schedule, std::function<void(CanvasContext&, const TimelineContext&)> draw)
{
    return View(std::make_shared<const TimelineCanvasNode>(schedule, std::move(draw)));
}

View TimelineView(TimelineSchedule schedule, std::function<View(const TimelineContext&)> content)
{
    return View(std::make_shared<const TimelineNode>(schedule, std::move(content)));
}

} // namespace viewkit
