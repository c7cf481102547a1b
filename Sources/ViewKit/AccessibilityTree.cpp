#include "ViewKit/AccessibilityTree.h"

#include "ViewKit/Node.h"

#include <QStringList>

namespace viewkit {

namespace {

bool isText(const Element& e)
{
    return e.node().kind() == QLatin1String("Text") && !e.info.text.isEmpty();
}

// Walks the chain of single-child wrappers from `top`, gathering what it says; the outermost
// label or value wins. Answers the element the chain ends at.
const Element* gather(const Element& top, AccessibilityTree::Summary& s, bool& text)
{
    const Element* e = &top;
    for (;;) {
        const Element::Info& info = e->info;
        if (s.name.isEmpty()) {
            s.name = info->accessibilityLabel;
        }
        if (s.value.isEmpty()) {
            s.value = info->accessibilityValue;
        }
        if (s.help.isEmpty()) {
            s.help = info->accessibilityHint.isEmpty() ? info->help : info->accessibilityHint;
        }
        if (s.role == AccessibilityRole::none) {
            s.role = info->accessibilityRole;
        }
        s.selected = s.selected || info->accessibilitySelected;
        if (!s.action && (info->interaction.tap || info->interaction.popUp)) {
            s.action = e;
        }
        if (!s.adjustable && info->interaction.adjustable) {
            s.adjustable = e;
        }
        if (!s.focusStop && info->interaction.focusable) {
            s.focusStop = e;
        }
        if (info->interaction.hosted) {
            s.hosted = e;
            return e;
        }
        text = text || isText(*e);
        // A view made one element reads what the wrappers inside it say too.
        if (!s.element) {
            s.element = info->accessibilityElement;
        }
        if (e->children().size() != 1 || e->child(0).info->accessibilityHidden) {
            return e;
        }
        e = &e->child(0);
    }
}

void collectTexts(const Element& e, QStringList& texts)
{
    if (e.info->accessibilityHidden) {
        return;
    }
    if (isText(e)) {
        texts << e.info.text;
    }
    for (const auto& child : e.children()) {
        collectTexts(*child, texts);
    }
}

// The texts a subtree shows, in reading order, as one name.
QString joinedTexts(const Element& e)
{
    QStringList texts;
    collectTexts(e, texts);
    return texts.join(QStringLiteral(", "));
}

void collectUnits(const Element& e, std::vector<const Element*>& out)
{
    for (const auto& child : e.children()) {
        if (child->info->accessibilityHidden) {
            continue;
        }
        if (AccessibilityTree::isUnit(*child)) {
            out.push_back(child.get());
        } else {
            collectUnits(*child, out);
        }
    }
}

// The first element of the subtree a press acts on, in reading order.
const Element* firstAction(const Element& e)
{
    if (e.info->accessibilityHidden) {
        return nullptr;
    }
    if (e.info->interaction.tap || e.info->interaction.popUp) {
        return &e;
    }
    for (const auto& child : e.children()) {
        if (const Element* found = firstAction(*child)) {
            return found;
        }
    }
    return nullptr;
}

struct Gathered {
    AccessibilityTree::Summary summary;
    const Element* end = nullptr;
    bool text = false;
};

Gathered gatherFrom(const Element& top)
{
    Gathered g;
    g.end = gather(top, g.summary, g.text);
    return g;
}

} // namespace

bool AccessibilityTree::isUnit(const Element& e)
{
    const Gathered g = gatherFrom(e);
    const Summary& s = g.summary;
    return s.hosted || s.action || s.adjustable || s.role != AccessibilityRole::none || g.text || !s.name.isEmpty()
        || s.element;
}

AccessibilityTree::Summary AccessibilityTree::summary(const Element& unit)
{
    Gathered g = gatherFrom(unit);
    Summary& s = g.summary;
    s.enabled = g.end->environment().enabled; // a disabling modifier sits outside the control
    if (s.element && !s.hosted) {
        // The view is one element. With `combine` its texts name it and its first control acts for
        // it; with `ignore` what is inside is neither read nor pressed.
        const bool combine = *s.element == AccessibilityChildren::combine;
        if (!s.action && combine) {
            s.action = firstAction(*g.end);
        }
        s.kind = s.action || s.adjustable || s.role != AccessibilityRole::none ? Kind::control : Kind::text;
        if (s.name.isEmpty() && combine) {
            s.name = joinedTexts(unit);
        }
        s.framed = &unit;
        return s;
    }
    s.framed = s.action ? s.action : &unit;
    if (s.hosted) {
        s.kind = Kind::hosted;
    } else if (s.action || s.adjustable || s.role != AccessibilityRole::none) {
        s.kind = Kind::control;
        if (s.name.isEmpty()) {
            // A control reads as the texts it shows.
            s.name = joinedTexts(unit);
        }
    } else if (g.text) {
        s.kind = Kind::text;
        if (s.name.isEmpty()) {
            s.name = g.end->info.text;
        }
    } else {
        s.kind = g.end->children().empty() ? Kind::image : Kind::group;
    }
    return s;
}

std::vector<const Element*> AccessibilityTree::topLevel(const Element& root)
{
    if (root.info->accessibilityHidden) {
        return {};
    }
    if (isUnit(root)) {
        return {&root};
    }
    std::vector<const Element*> units;
    collectUnits(root, units);
    return units;
}

std::vector<const Element*> AccessibilityTree::children(const Element& unit)
{
    std::vector<const Element*> units;
    if (summary(unit).kind == Kind::group) {
        collectUnits(*gatherFrom(unit).end, units);
    }
    return units;
}

} // namespace viewkit
