// Modifiers that attach input and lifecycle handlers for the hosting view to route.
#include "ViewKit/ModifierNode.h"

namespace viewkit {

View View::withInteraction(QString kind, std::function<void(Interaction&)> apply) const
{
    return withInfo(*this, std::move(kind), [apply = std::move(apply)](Element::Details& i) { apply(i.interaction); });
}

View View::onTapGesture(int count, std::function<void()> action) const
{
    return withInteraction(QStringLiteral("onTapGesture"), [count, action = std::move(action)](Interaction& i) {
        if (count >= 2) {
            i.doubleTap = action;
        } else {
            i.tap = action;
        }
    });
}
View View::onHover(std::function<void(bool)> action) const
{
    return withInteraction(
        QStringLiteral("onHover"), [action = std::move(action)](Interaction& i) { i.hover = action; });
}
View View::onContinuousHover(std::function<void(std::optional<QPointF>)> action) const
{
    return withInteraction(QStringLiteral("onContinuousHover"),
        [action = std::move(action)](Interaction& i) { i.continuousHover = action; });
}
View View::gesture(DragGesture drag) const
{
    return withInteraction(QStringLiteral("gesture"), [drag = std::move(drag)](Interaction& i) { i.drag = drag; });
}
View View::onKeyPress(int key, std::function<KeyPressResult()> action) const
{
    return withInteraction(QStringLiteral("onKeyPress"), [key, action = std::move(action)](Interaction& i) {
        i.keyHandlers.push_back({key, [action](const KeyPress&) { return action(); }});
    });
}
View View::onKeyPress(std::function<KeyPressResult(const KeyPress&)> action) const
{
    return withInteraction(QStringLiteral("onKeyPress"), [action = std::move(action)](Interaction& i) {
        i.keyHandlers.push_back({std::nullopt, action});
    });
}
View View::keyboardShortcut(QKeySequence shortcut) const
{
    return withInteraction(
        QStringLiteral("keyboardShortcut"), [shortcut](Interaction& i) { i.keyboardShortcut = shortcut; });
}
View View::focused(Binding<bool> focus) const
{
    return withInteraction(QStringLiteral("focused"), [focus](Interaction& i) {
        i.focusRequested = [focus] { return focus.get(); };
        i.focusChanged = [focus](bool on) {
            if (focus.get() != on) {
                focus.set(on);
            }
        };
    });
}
View View::focusable(bool focusable) const
{
    return withInteraction(QStringLiteral("focusable"), [focusable](Interaction& i) { i.focusable = focusable; });
}
View View::onDrag(std::function<QList<QUrl>()> urls) const
{
    return withInteraction(QStringLiteral("onDrag"), [urls = std::move(urls)](Interaction& i) { i.dragSource = urls; });
}
View View::onDrop(DropDelegate delegate) const
{
    return withInteraction(
        QStringLiteral("onDrop"), [delegate = std::move(delegate)](Interaction& i) { i.drop = delegate; });
}
View View::onAppear(std::function<void()> action) const
{
    return withInteraction(
        QStringLiteral("onAppear"), [action = std::move(action)](Interaction& i) { i.appear = action; });
}
View View::onDisappear(std::function<void()> action) const
{
    return withInteraction(
        QStringLiteral("onDisappear"), [action = std::move(action)](Interaction& i) { i.disappear = action; });
}
View View::withChangeWatch(std::shared_ptr<const void> value, std::function<bool(const void*, const void*)> equal,
    std::function<void(const void* previous, const void* current)> action) const
{
    ChangeWatch watch {std::move(value), std::move(equal), std::move(action)};
    return withInteraction(
        QStringLiteral("onChange"), [watch = std::move(watch)](Interaction& i) { i.change = watch; });
}
View View::task(const QString& id, std::function<void(Task)> work) const
{
    return withInteraction(
        QStringLiteral("task"), [id, work = std::move(work)](Interaction& i) { i.task.emplace(id, work); });
}

} // namespace viewkit
