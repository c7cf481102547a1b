#include "ViewKit/TimelineView.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/ModifierNode.h"

#include <cmath>

namespace viewkit {

namespace {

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
            // The next whole multiple of the interval, so that periodic redraws keep their beat.
            session.requestRebuild(
                self, (std::floor(context.time / schedule_.interval + 1e-9) + 1) * schedule_.interval);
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
