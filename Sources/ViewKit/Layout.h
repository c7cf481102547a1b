#pragma once

#include "ViewKit/Element.h"
#include "ViewKit/View.h"

#include <span>

namespace viewkit {

// A per-child value a custom layout reads: `struct Rank { using Value = int; static int defaultValue(); };`
template <class K>
concept LayoutValueKey = EnvironmentKey<K>;

// A custom layout's handle on one child: measure it, read its values, place it.
class LayoutSubview {
public:
    explicit LayoutSubview(Element& element)
        : element_(&element)
    {
    }

    QSizeF sizeThatFits(const ProposedSize& proposal) const { return element_->sizeThatFits(proposal); }
    double priority() const { return element_->layoutPriority(); }
    // Places the child so that its `anchor` lies at `position`, sized for `proposal`.
    void place(QPointF position, UnitPoint anchor, const ProposedSize& proposal) const;

    template <LayoutValueKey K>
    typename K::Value value() const
    {
        const auto* v = static_cast<const typename K::Value*>(findValue(typeid(K)));
        return v ? *v : typename K::Value(K::defaultValue());
    }

private:
    const void* findValue(std::type_index key) const;
    Element* element_;
};

// A container whose children are measured and placed by the two steps below. Derive from
// `LayoutBase<YourLayout>` to make it callable like a stack: `FlowLayout{8}({ a, b, c })`.
class Layout {
public:
    virtual ~Layout() = default;
    virtual QSizeF sizeThatFits(const ProposedSize& proposal, std::span<const LayoutSubview> subviews) const = 0;
    virtual void placeSubviews(
        const QRectF& bounds, const ProposedSize& proposal, std::span<const LayoutSubview> subviews) const = 0;
};

View CustomLayout(std::shared_ptr<const Layout> layout, ViewList children);

template <class Derived>
class LayoutBase : public Layout {
public:
    View operator()(ViewList children) const
    {
        return CustomLayout(std::make_shared<const Derived>(static_cast<const Derived&>(*this)), std::move(children));
    }
};

} // namespace viewkit
