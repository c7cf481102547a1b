#pragma once

#include "ViewKit/AccessibilityRole.h"
#include "ViewKit/Animation.h"
#include "ViewKit/Binding.h"
#include "ViewKit/ContentTransition.h"
#include "ViewKit/Environment.h"

#include <QPointF>
#include <QRectF>
#include <QVariant>
#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

QT_FORWARD_DECLARE_CLASS(QKeySequence)
QT_FORWARD_DECLARE_CLASS(QPainter)

namespace viewkit {

// Named here, defined where their users need them: every view includes this header, and most
// use none of them (input values are in Input.h, the element's handlers in Interaction.h).
class View;
class Node;
class Shape;
class Task;
struct AccessibilityAdjustment;
struct DragGesture;
struct DropDelegate;
struct Interaction;
struct KeyPress;
enum class KeyPressResult;
struct MenuItem;
struct Transition;

// A reusable modifier: any value with `View body(View content) const`, applied with
// `view.modifier(m)` so that it chains like the built-in ones.
template <class M, class V = View>
concept ViewModifier = requires(const M& m, V content)
{
    {
        m.body(content)
        } -> std::convertible_to<V>;
};

// A reusable view type: any value with `View body() const`.
template <class T>
concept Component = requires(const T& t)
{
    {
        t.body()
        } -> std::convertible_to<View>;
}
&&!std::derived_from<T, View>;

struct FrameLimits {
    std::optional<double> minWidth = std::nullopt, idealWidth = std::nullopt, maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt, idealHeight = std::nullopt, maxHeight = std::nullopt;
    Alignment alignment = Alignment::center;
};

enum class BlendMode { normal, multiply, screen, plusLighter };

class Element;

// A value children hand up to their ancestors: `Value`, `defaultValue()` and
// `reduce(Value& combined, Value next)`, which combines siblings in tree order.
template <class K>
concept PreferenceKey = EnvironmentKey<K> && requires(typename K::Value& combined, typename K::Value next)
{
    K::reduce(combined, std::move(next));
};

// Type-erased handling of one preference key, for the host to run after layout.
struct PreferenceObserver {
    std::type_index key = typeid(void);
    std::function<std::shared_ptr<const void>(const Element&)> collect;
    std::function<bool(const void*, const void*)> equal;
    std::function<void(const void*)> call;
};

// Calls `f` with every value of `key` set in the subtree of `root`, in tree order.
void forEachPreference(const Element& root, std::type_index key, const std::function<void(const void*)>& f);

// A view value: an immutable node with chained modifiers. Copying is cheap (shared node).
class View {
public:
    View(); // an empty view
    explicit View(std::shared_ptr<const Node> node)
        : node_(std::move(node))
    {
    }
    // A colour is a view that fills what it is offered.
    View(const Color& color);
    template <Component C>
    View(C component);

    const std::shared_ptr<const Node>& node() const { return node_; }

    template <ViewModifier M>
    View modifier(const M& m) const
    {
        return m.body(*this);
    }

    // Layout
    View padding(double length = 16) const { return padding(Edge::all, length); }
    View padding(Edge edges, double length) const { return padding(EdgeInsets::on(edges, length)); }
    View padding(EdgeInsets insets) const;
    View frame(
        std::optional<double> width, std::optional<double> height, Alignment alignment = Alignment::center) const;
    View frame(FrameLimits limits) const;
    View fixedSize(bool horizontal = true, bool vertical = true) const;
    View layoutPriority(double priority) const;
    View offset(double x, double y) const;

    // Decoration
    View background(View content, Alignment alignment = Alignment::center) const;
    View overlay(View content, Alignment alignment = Alignment::center) const;
    View opacity(double value) const;
    View clipShape(Shape shape) const;
    View clipped() const;
    View mask(View mask) const;
    View shadow(Color color, double radius, double x = 0, double y = 0) const;
    View blur(double radius) const;
    View blendMode(BlendMode mode) const;
    View scaleEffect(double scale, UnitPoint anchor = UnitPoint::center) const
    {
        return scaleEffect(scale, scale, anchor);
    }
    View scaleEffect(double x, double y, UnitPoint anchor = UnitPoint::center) const;
    View rotationEffect(double radians, UnitPoint anchor = UnitPoint::center) const;

    // Environment
    View foregroundColor(Color color) const { return foregroundStyle(color); }
    View foregroundStyle(ShapeStyle style) const;
    View font(Font font) const;
    View colorScheme(ColorScheme scheme) const;
    View lineLimit(int lines) const;
    View truncationMode(TruncationMode mode) const;
    View multilineTextAlignment(HorizontalAlignment alignment) const;
    View minimumScaleFactor(double factor) const;
    View tracking(double amount) const;
    View lineSpacing(double amount) const;
    View disabled(bool disabled) const;
    View textFieldStyle(TextFieldStyle style) const;
    template <EnvironmentKey K>
    View environment(typename K::Value value) const
    {
        // One value for every build of this view: content built again under it compares the same.
        auto shared = std::make_shared<const typename K::Value>(std::move(value));
        return transformEnvironment([shared](Environment& env) { env.setCustom(typeid(K), shared); });
    }
    View transformEnvironment(std::function<void(Environment&)> transform) const;

    // Values for a custom layout, preferences handed up the tree, coordinate spaces
    template <EnvironmentKey K>
    View layoutValue(typename K::Value value) const
    {
        return withLayoutValue(typeid(K), std::make_shared<const typename K::Value>(std::move(value)));
    }
    template <PreferenceKey K>
    View preference(typename K::Value value) const
    {
        return withPreference(typeid(K), std::make_shared<const typename K::Value>(std::move(value)));
    }
    // Calls `action` after layout with the combined value of the subtree, when it changed.
    template <PreferenceKey K>
    View onPreferenceChange(std::function<void(const typename K::Value&)> action) const
    {
        using V = typename K::Value;
        PreferenceObserver observer;
        observer.key = typeid(K);
        observer.collect = [](const Element& root) -> std::shared_ptr<const void> {
            V combined = K::defaultValue();
            forEachPreference(root, typeid(K), [&](const void* v) { K::reduce(combined, *static_cast<const V*>(v)); });
            return std::make_shared<const V>(std::move(combined));
        };
        observer.equal
            = [](const void* a, const void* b) { return *static_cast<const V*>(a) == *static_cast<const V*>(b); };
        observer.call = [action = std::move(action)](const void* v) { action(*static_cast<const V*>(v)); };
        return withPreferenceObserver(std::move(observer));
    }
    View coordinateSpace(const QString& name) const;

    // Motion: changes of `value` animate this subtree with `animation` (none: at once);
    // the subtree enters and leaves through `transition`.
    View animation(std::optional<Animation> animation, const QVariant& value) const;
    View transition(const Transition& transition) const;
    View contentTransition(ContentTransition transition) const;
    View symbolEffect(SymbolEffect effect, const QVariant& value) const;

    // Identity, hit testing and accessibility (kept as data for hosting and tests)
    View id(const QString& identity) const;
    View contentShape(Shape shape) const;
    View allowsHitTesting(bool enabled) const;
    View help(const QString& text) const;
    View accessibilityLabel(const QString& label) const;
    View accessibilityValue(const QString& value) const;
    // What acting on the view does, read by assistive technologies only (help shows on hover too).
    View accessibilityHint(const QString& hint) const;
    // Makes the view one accessible element, of its children as `children` says.
    View accessibilityElement(AccessibilityChildren children) const;
    // Reads the view as `role` (a button, say), acting through its tap.
    View accessibilityRole(AccessibilityRole role) const;
    View accessibilityHidden(bool hidden = true) const;
    View accessibilitySelected(bool selected = true) const;
    // Makes the view an adjustable value: focusable, stepped by the arrow keys and by assistive technologies.
    View accessibilityAdjustableAction(AccessibilityAdjustment adjustment) const;

    // Input (routed by the hosting view)
    View onTapGesture(std::function<void()> action) const { return onTapGesture(1, std::move(action)); }
    View onTapGesture(int count, std::function<void()> action) const;
    View onHover(std::function<void(bool)> action) const;
    View onContinuousHover(std::function<void(std::optional<QPointF>)> action) const;
    View gesture(DragGesture drag) const;
    View onKeyPress(int key, std::function<KeyPressResult()> action) const;
    View onKeyPress(std::function<KeyPressResult(const KeyPress&)> action) const;
    View keyboardShortcut(QKeySequence shortcut) const;
    View focused(Binding<bool> focus) const;
    // Tab stops at the view, and Space or Return activate it (controls take focus already).
    View focusable(bool focusable = true) const;
    View buttonStyle(std::function<View(const struct ButtonStyleConfiguration&)> style) const;
    View onDrag(std::function<QList<QUrl>()> urls) const;
    View onDrop(DropDelegate delegate) const;
    // The secondary button (or the menu key while the view has focus) opens a menu of `items`.
    View contextMenu(std::vector<MenuItem> items) const;

    // Lifecycle (run by the hosting view after layout)
    View onAppear(std::function<void()> action) const;
    View onDisappear(std::function<void()> action) const;
    // Calls `action(old, new)` after a layout in which `value` differs from the last one.
    template <class T>
    View onChange(T value, std::function<void(const T&, const T&)> action) const
    {
        return withChangeWatch(
            std::make_shared<const T>(std::move(value)),
            [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
            [action = std::move(action)](
                const void* a, const void* b) { action(*static_cast<const T*>(a), *static_cast<const T*>(b)); });
    }
    View task(std::function<void(Task)> work) const { return task(QString(), std::move(work)); }
    View task(const QString& id, std::function<void(Task)> work) const;

    View withInteraction(QString kind, std::function<void(Interaction&)> apply) const;
    View withChangeWatch(std::shared_ptr<const void> value, std::function<bool(const void*, const void*)> equal,
        std::function<void(const void* previous, const void* current)> action) const;
    View withLayoutValue(std::type_index key, std::shared_ptr<const void> value) const;
    View withPreference(std::type_index key, std::shared_ptr<const void> value) const;
    View withPreferenceObserver(PreferenceObserver observer) const;

protected:
    void setNode(std::shared_ptr<const Node> node) { node_ = std::move(node); }

private:
    std::shared_ptr<const Node> node_;
};

// A component that can be compared: its value and how two values of its type compare.
struct ComponentValue {
    std::shared_ptr<const void> value;
    bool (*equal)(const void*, const void*) = nullptr;
};

// A component's body, evaluated while its element is built (so that state and observation
// know which view is reading). A comparable component equal to the one built before in its
// place keeps that one's element: its body is not evaluated again and nothing is drawn anew.
std::shared_ptr<const Node> makeComponentNode(
    const std::type_info& type, std::function<View()> body, ComponentValue value = {});

template <Component C>
View::View(C component)
{
    if constexpr (std::equality_comparable<C>) {
        auto value = std::make_shared<const C>(std::move(component));
        const auto equal
            = [](const void* a, const void* b) { return *static_cast<const C*>(a) == *static_cast<const C*>(b); };
        node_ = makeComponentNode(typeid(C), [value] { return View(value->body()); }, {value, equal});
    } else {
        node_ = makeComponentNode(typeid(C), [c = std::move(component)] { return View(c.body()); });
    }
}

// Views with no content of their own.
View EmptyView();
View Spacer(double minLength = 0);
View Divider();
// A colour filling whatever it is offered.
View ColorView(Color color);

// Children listed inline; conditional children are plain C++ (`cond ? v : EmptyView()`).
using ViewList = std::vector<View>;
View Group(ViewList children);

// One view per element of a range, each identified by `id(element)`.
template <class Range, class IdFn, class BuildFn>
View ForEach(const Range& items, IdFn id, BuildFn build)
{
    ViewList views;
    for (const auto& item : items) {
        views.push_back(View(build(item)).id(QVariant(id(item)).toString()));
    }
    return Group(std::move(views));
}

View VStack(double spacing, HorizontalAlignment alignment, ViewList children);
inline View VStack(double spacing, ViewList children)
{
    return VStack(spacing, HorizontalAlignment::center, std::move(children));
}
inline View VStack(HorizontalAlignment alignment, double spacing, ViewList children)
{
    return VStack(spacing, alignment, std::move(children));
}
View HStack(double spacing, VerticalAlignment alignment, ViewList children);
inline View HStack(double spacing, ViewList children)
{
    return HStack(spacing, VerticalAlignment::center, std::move(children));
}
inline View HStack(VerticalAlignment alignment, double spacing, ViewList children)
{
    return HStack(spacing, alignment, std::move(children));
}
View ZStack(Alignment alignment, ViewList children);
inline View ZStack(ViewList children)
{
    return ZStack(Alignment::center, std::move(children));
}

struct GeometryProxy {
    QSizeF size;
    const Element* element;
    // The reader's frame in the named coordinate space (root coordinates when unnamed).
    QRectF frame(const QString& space = {}) const;
};
// Its content is built for the size it is offered (and takes all of it).
View GeometryReader(std::function<View(const GeometryProxy&)> content);

// Immediate drawing into the laid-out rectangle; (0, 0) is its top-left corner.
struct CanvasContext {
    QPainter& painter;
    QSizeF size;
    const Environment& environment;
    // Where the rectangle lies in the root view: a pattern tiled from the root's origin lines up
    // with the tiles of images beside it.
    QPointF origin = {};
    void drawText(const QString& text, QPointF topLeft, const Font& font, Color color) const;
    void drawSymbol(const QString& name, QPointF center, double size, Color color,
        Font::Weight weight = Font::Weight::regular) const;
};
View Canvas(std::function<void(CanvasContext&)> draw);

} // namespace viewkit
