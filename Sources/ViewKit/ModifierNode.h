#pragma once

#include "ViewKit/Element.h"
#include "ViewKit/View.h"

namespace viewkit {

// A node that wraps one view and by default lays it out, places and paints it unchanged;
// modifiers override what they change.
class ModifierNode : public Node {
public:
    explicit ModifierNode(View content)
        : content_(std::move(content))
    {
    }

    void build(Element& self) const override
    {
        self.addChild(content_, childEnvironment(self.environment()), QStringLiteral("0"), self.stackAxis);
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& proposal) const override
    {
        return self.child(0).sizeThatFits(proposal);
    }
    bool isSpacer() const override { return content_.node()->isSpacer(); }

protected:
    virtual Environment childEnvironment(const Environment& env) const { return env; }
    const View& content() const { return content_; }

private:
    View content_;
};

// Wraps `view` in a modifier node of type N built from `args`.
template <class N, class... Args>
View modified(const View& view, Args&&... args)
{
    return View(std::make_shared<const N>(view, std::forward<Args>(args)...));
}

// Builds the element's child `segment` from `body`, evaluated as a body of its own: the state
// it declares is kept apart from that of the body around it (the host's root body included).
Element& addBodyChild(Element& self, const QString& segment, const std::function<View()>& body,
    std::optional<Axis> stackAxis = std::nullopt);

// Wraps `view` in a node that only sets data on its element (hosting, input, accessibility).
View withInfo(const View& view, QString kind, std::function<void(Element::Details&)> apply);

} // namespace viewkit
