// Which element the pointer lands on, in the laid-out tree.
#include "ViewKitTesting.h"

using namespace viewkit;
using namespace viewkit::test;

TEST(HitTesting, TheFrontmostDrawnElementUnderThePointIsHit)
{
    const auto host = laidOut(HStack(20,
                                  {box("left", 40, 40),
                                      box("card", 60, 40)
                                          .overlay(box("badge", 10, 10).allowsHitTesting(false), Alignment::topTrailing)
                                          .background(box("halo", 80, 60)),
                                      VStack(0, {box("row1", 30, 10), Spacer(20), box("row2", 30, 10)})
                                          .contentShape(Rectangle())
                                          .accessibilityLabel("rows"),
                                      VStack(0, {box("a", 30, 10), Spacer(20), box("b", 30, 10)})}),
        300, 100);
    struct Case {
        const char* name;
        QPointF point;
        const char* expected; // null: nothing
    };
    const auto at = [&](const char* label, double dx, double dy) {
        const QRectF f = frameOf(*host, label);
        return QPointF(f.left() + dx, f.top() + dy);
    };
    const std::vector<Case> cases = {
        {"a plain box", at("left", 5, 5), "left"},
        {"content in front of its background", at("card", 30, 20), "card"},
        {"the background around the content", at("halo", 2, 2), "halo"},
        {"an overlay without hit testing lets the content take it", at("card", 55, 3), "card"},
        {"a content shape takes the gap between rows", at("row1", 5, 20), "rows"},
        {"a gap without content shape hits nothing", at("a", 5, 20), nullptr},
        {"outside everything", QPointF(299, 99), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Element* hit = host->root()->hitTest(c.point);
        if (!c.expected) {
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        ASSERT_NE(hit, nullptr);
        // The hit is the labelled element or a part of it.
        const Element* labelled = hit;
        while (labelled && labelled->info->accessibilityLabel != QLatin1String(c.expected)) {
            labelled = labelled->parent();
        }
        EXPECT_NE(labelled, nullptr);
    }
}
