// Modifiers that change the environment of a subtree, or attach data to it.
#include "ViewKit/ModifierNode.h"

namespace viewkit {

namespace {

class EnvironmentNode final : public ModifierNode {
public:
    EnvironmentNode(View content, std::function<void(Environment&)> transform)
        : ModifierNode(std::move(content))
        , transform_(std::move(transform))
    {
    }
    QString kind() const override { return QStringLiteral("environment"); }
    const View* contentInEnvironment(Environment& env) const override
    {
        transform_(env);
        return &content();
    }

protected:
    Environment childEnvironment(const Environment& env) const override
    {
        Environment e = env;
        transform_(e);
        return e;
    }

private:
    std::function<void(Environment&)> transform_;
};

// Data for hosting, hit testing and accessibility, kept on the element.
class InfoNode final : public ModifierNode {
public:
    InfoNode(View content, std::function<void(Element::Details&)> apply, QString kind)
        : ModifierNode(std::move(content))
        , apply_(std::move(apply))
        , kind_(std::move(kind))
    {
    }
    void build(Element& self) const override
    {
        apply_(self.info.details());
        ModifierNode::build(self);
    }
    QString kind() const override { return kind_; }

private:
    std::function<void(Element::Details&)> apply_;
    QString kind_;
};

} // namespace

View withInfo(const View& view, QString kind, std::function<void(Element::Details&)> apply)
{
    return modified<InfoNode>(view, std::move(apply), std::move(kind));
}

View View::transformEnvironment(std::function<void(Environment&)> transform) const
{
    return modified<EnvironmentNode>(*this, std::move(transform));
}
View View::foregroundStyle(ShapeStyle style) const
{
    return transformEnvironment([style](Environment& e) { e.foreground = style; });
}
View View::font(Font font) const
{
    return transformEnvironment([font](Environment& e) { e.font = font; });
}
View View::colorScheme(ColorScheme scheme) const
{
    return transformEnvironment([scheme](Environment& e) { e.colorScheme = scheme; });
}
View View::lineLimit(int lines) const
{
    return transformEnvironment([lines](Environment& e) { e.lineLimit = std::max(0, lines); });
}
View View::truncationMode(TruncationMode mode) const
{
    return transformEnvironment([mode](Environment& e) { e.truncationMode = mode; });
}
View View::multilineTextAlignment(HorizontalAlignment alignment) const
{
    return transformEnvironment([alignment](Environment& e) { e.multilineTextAlignment = alignment; });
}
View View::minimumScaleFactor(double factor) const
{
    return transformEnvironment([factor](Environment& e) { e.minimumScaleFactor = std::clamp(factor, 0.01, 1.0); });
}
View View::tracking(double amount) const
{
    return transformEnvironment([amount](Environment& e) { e.tracking = amount; });
}
View View::lineSpacing(double amount) const
{
    return transformEnvironment([amount](Environment& e) { e.lineSpacing = amount; });
}
View View::textFieldStyle(TextFieldStyle style) const
{
    return transformEnvironment([style](Environment& e) { e.textFieldStyle = style; });
}
View View::disabled(bool disabled) const
{
    return transformEnvironment([disabled](Environment& e) { e.enabled = e.enabled && !disabled; });
}

View View::contentShape(Shape shape) const
{
    return withInfo(*this, QStringLiteral("contentShape"), [shape](Element::Details& i) { i.contentShape = shape; });
}
View View::allowsHitTesting(bool enabled) const
{
    return withInfo(
        *this, QStringLiteral("allowsHitTesting"), [enabled](Element::Details& i) { i.hitTestingDisabled = !enabled; });
}
View View::help(const QString& text) const
{
    return withInfo(*this, QStringLiteral("help"), [text](Element::Details& i) { i.help = text; });
}
View View::accessibilityLabel(const QString& label) const
{
    return withInfo(
        *this, QStringLiteral("accessibilityLabel"), [label](Element::Details& i) { i.accessibilityLabel = label; });
}
View View::accessibilityValue(const QString& value) const
{
    return withInfo(
        *this, QStringLiteral("accessibilityValue"), [value](Element::Details& i) { i.accessibilityValue = value; });
}
View View::accessibilityHint(const QString& hint) const
{
    return withInfo(
        *this, QStringLiteral("accessibilityHint"), [hint](Element::Details& i) { i.accessibilityHint = hint; });
}
View View::accessibilityElement(AccessibilityChildren children) const
{
    return withInfo(*this, QStringLiteral("accessibilityElement"),
        [children](Element::Details& i) { i.accessibilityElement = children; });
}
View View::accessibilityRole(AccessibilityRole role) const
{
    return withInfo(
        *this, QStringLiteral("accessibilityRole"), [role](Element::Details& i) { i.accessibilityRole = role; });
}
View View::withLayoutValue(std::type_index key, std::shared_ptr<const void> value) const
{
    return withInfo(
        *this, QStringLiteral("layoutValue"), [key, value](Element::Details& i) { i.layoutValues[key] = value; });
}
View View::withPreference(std::type_index key, std::shared_ptr<const void> value) const
{
    return withInfo(
        *this, QStringLiteral("preference"), [key, value](Element::Details& i) { i.preferences[key] = value; });
}
View View::withPreferenceObserver(PreferenceObserver observer) const
{
    return withInfo(*this, QStringLiteral("onPreferenceChange"),
        [observer](Element::Details& i) { i.preferenceObservers.push_back(observer); });
}
View View::coordinateSpace(const QString& name) const
{
    return withInfo(
        *this, QStringLiteral("coordinateSpace"), [name](Element::Details& i) { i.coordinateSpace = name; });
}

void forEachPreference(const Element& root, std::type_index key, const std::function<void(const void*)>& f)
{
    root.visit(Element::holdsPreferences, [&](const Element& e) {
        const auto it = e.info->preferences.find(key);
        if (it != e.info->preferences.end()) {
            f(it->second.get());
        }
    });
}

View View::accessibilitySelected(bool selected) const
{
    return withInfo(*this, QStringLiteral("accessibilitySelected"),
        [selected](Element::Details& i) { i.accessibilitySelected = selected; });
}
View View::accessibilityHidden(bool hidden) const
{
    return withInfo(*this, QStringLiteral("accessibilityHidden"),
        [hidden](Element::Details& i) { i.accessibilityHidden = hidden; });
}

} // namespace viewkit
