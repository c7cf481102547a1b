#include "ViewKit/Layout.h"

#include "ViewKit/Children.h"
#include "ViewKit/ModifierNode.h"

namespace viewkit {

namespace {

class CustomLayoutNode final : public Node {
public:
    CustomLayoutNode(std::shared_ptr<const Layout> layout, ViewList children)
        : layout_(std::move(layout))
        , children_(std::move(children))
    {
    }

    void build(Element& self) const override
    {
        for (const auto& [view, segment] : flattenChildren(children_)) {
            self.addChild(view, self.environment(), segment);
        }
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const auto subviews = subviewsOf(self);
        return layout_->sizeThatFits(p, subviews);
    }
    void placeChildren(Element& self) const override
    {
        const auto subviews = subviewsOf(self);
        layout_->placeSubviews(self.frame(), self.proposal(), subviews);
    }
    QString kind() const override { return QStringLiteral("Layout"); }

private:
    static std::vector<LayoutSubview> subviewsOf(Element& self)
    {
        std::vector<LayoutSubview> subviews;
        for (const auto& child : self.children()) {
            subviews.emplace_back(*child);
        }
        return subviews;
    }

    std::shared_ptr<const Layout> layout_;
    ViewList children_;
};

} // namespace

void LayoutSubview::place(QPointF position, UnitPoint anchor, const ProposedSize& proposal) const
{
    const QSizeF s = element_->sizeThatFits(proposal);
    element_->place(
        QRectF(position.x() - s.width() * anchor.x, position.y() - s.height() * anchor.y, s.width(), s.height()),
        proposal);
}

const void* LayoutSubview::findValue(std::type_index key) const
{
    // The value may sit on any wrapper between the layout and the child's content.
    for (const Element* e = element_; e; e = e->children().size() == 1 ? &e->child(0) : nullptr) {
        const auto it = e->info->layoutValues.find(key);
        if (it != e->info->layoutValues.end()) {
            return it->second.get();
        }
    }
    return nullptr;
}

View CustomLayout(std::shared_ptr<const Layout> layout, ViewList children)
{
    return View(std::make_shared<const CustomLayoutNode>(std::move(layout), std::move(children)));
}

} // namespace viewkit
