// The leaf views with no content of their own, groups, and components.
#include "ViewKit/BuildSession.h"
#include "ViewKit/Children.h"
#include "ViewKit/ModifierNode.h"

#include <QPainter>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace viewkit {

namespace {

class EmptyNode final : public Node {
public:
    QSizeF sizeThatFits(Element&, const ProposedSize&) const override { return {0, 0}; }
    bool isEmpty() const override { return true; }
    QString kind() const override { return QStringLiteral("EmptyView"); }
};

// Grows along its stack's axis (both axes outside a stack) from its minimum length.
class SpacerNode final : public Node {
public:
    explicit SpacerNode(double minLength)
        : minLength_(minLength)
    {
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const auto grow
            = [this](std::optional<double> offered) { return std::max(minLength_, offered.value_or(minLength_)); };
        if (!self.stackAxis) {
            return {grow(p.width), grow(p.height)};
        }
        return *self.stackAxis == Axis::horizontal ? QSizeF(grow(p.width), 0) : QSizeF(0, grow(p.height));
    }
    bool isSpacer() const override { return true; }
    QString kind() const override { return QStringLiteral("Spacer"); }

private:
    double minLength_;
};

// A hairline across its stack (horizontal outside a horizontal stack).
class DividerNode final : public Node {
public:
    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        if (self.stackAxis == Axis::horizontal) {
            return {1, p.height.value_or(1)};
        }
        return {p.width.value_or(1), 1};
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        painter.fillRect(self.frame(),
            Color::dynamic(QColor(0, 0, 0, 30), QColor(255, 255, 255, 38)).resolve(self.environment().colorScheme));
    }
    QString kind() const override { return QStringLiteral("Divider"); }
};

class ColorNode final : public Node {
public:
    explicit ColorNode(Color color)
        : color_(color)
    {
    }
    void build(Element& self) const override { self.info.fill = ShapeStyle(color_); }
    QSizeF sizeThatFits(Element&, const ProposedSize& p) const override
    {
        return {p.width.value_or(10), p.height.value_or(10)};
    }
    void paint(const Element& self, QPainter& painter) const override
    {
        painter.fillRect(self.frame(), color_.resolve(self.environment().colorScheme));
    }
    QString kind() const override { return QStringLiteral("Color"); }

private:
    Color color_;
};

// A short name for a component type, the same for the life of the process: every identity below
// a component holds its name, and mangled type names would make them long to build and keep.
QString typeSegment(const std::type_info& type)
{
    static std::mutex mutex;
    static std::unordered_map<std::type_index, QString> names;
    const std::lock_guard lock(mutex);
    QString& name = names[type];
    if (name.isEmpty()) {
        name = QLatin1Char('c') + QString::number(names.size());
    }
    return name;
}

class ComponentNode final : public Node {
public:
    ComponentNode(const std::type_info& type, std::function<View()> body, ComponentValue value)
        : type_(type)
        , segment_(typeSegment(type))
        , body_(std::move(body))
        , value_(std::move(value))
    {
    }
    void build(Element& self) const override { addBodyChild(self, segment_, body_, self.stackAxis); }
    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override { return self.child(0).sizeThatFits(p); }
    QString kind() const override { return QStringLiteral("Component"); }
    bool drawsOnlyChildren() const override { return true; }
    bool isBodyOnly() const override { return true; }
    bool sameAs(const Node& other) const override
    {
        const auto* component = dynamic_cast<const ComponentNode*>(&other);
        return component == this
            || (component && value_.equal && component->type_ == type_
                && value_.equal(value_.value.get(), component->value_.value.get()));
    }

private:
    const std::type_info& type_;
    QString segment_;
    std::function<View()> body_;
    ComponentValue value_;
};

} // namespace

// Groups are flattened into the stack that holds them; alone, a group is a plain overlay
// of its children.
class GroupNode final : public Node {
public:
    explicit GroupNode(ViewList children)
        : children_(std::move(children))
    {
    }
    void build(Element& self) const override
    {
        for (const auto& [view, segment] : flattenChildren(children_)) {
            self.addChild(view, self.environment(), segment, self.stackAxis);
        }
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        QSizeF size(0, 0);
        for (const auto& child : self.children()) {
            size = size.expandedTo(child->sizeThatFits(p));
        }
        return size;
    }
    bool isEmpty() const override { return children_.empty(); }
    QString kind() const override { return QStringLiteral("Group"); }
    bool drawsOnlyChildren() const override { return true; }
    const ViewList& children() const { return children_; }

private:
    ViewList children_;
};

View::View()
    : node_(std::make_shared<const EmptyNode>())
{
}
View::View(const Color& color)
    : node_(std::make_shared<const ColorNode>(color))
{
}

Element& addBodyChild(
    Element& self, const QString& segment, const std::function<View()>& body, std::optional<Axis> stackAxis)
{
    // The body's reads (and those of the content built from it) are its own: a change to one
    // re-evaluates this body alone, not the bodies around it.
    detail::TrackingScope reads(true);
    const View content
        = self.session().evaluateBody(self.identity() + QLatin1Char('<') + segment, self.environment(), body);
    Element& child = self.addChild(content, self.environment(), segment, stackAxis);
    self.observeBody(reads);
    return child;
}

std::shared_ptr<const Node> makeComponentNode(
    const std::type_info& type, std::function<View()> body, ComponentValue value)
{
    return std::make_shared<const ComponentNode>(type, std::move(body), std::move(value));
}

View EmptyView()
{
    return View();
}
View Spacer(double minLength)
{
    return View(std::make_shared<const SpacerNode>(minLength));
}
View Divider()
{
    return View(std::make_shared<const DividerNode>());
}
View ColorView(Color color)
{
    return View(std::make_shared<const ColorNode>(color));
}
View Group(ViewList children)
{
    return View(std::make_shared<const GroupNode>(std::move(children)));
}

namespace {

void flattenInto(const View& view, const QString& segment, std::vector<std::pair<View, QString>>& out)
{
    if (const auto* group = dynamic_cast<const GroupNode*>(view.node().get())) {
        for (std::size_t i = 0; i < group->children().size(); ++i) {
            const View& child = group->children()[i];
            const auto id = explicitId(child);
            flattenInto(child, id ? QLatin1Char('#') + *id : segment + QLatin1Char('.') + QString::number(i), out);
        }
    } else if (!view.node()->isEmpty()) {
        out.emplace_back(view, segment);
    }
}

} // namespace

std::vector<std::pair<View, QString>> flattenChildren(const ViewList& children)
{
    std::vector<std::pair<View, QString>> out;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto id = explicitId(children[i]);
        flattenInto(children[i], id ? QLatin1Char('#') + *id : QString::number(i), out);
    }
    return out;
}

} // namespace viewkit
