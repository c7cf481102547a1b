#include "ViewKit/AccessibleHostingView.h"

#include "ViewKit/AccessibilityTree.h"
#include "ViewKit/AccessibleElements.h"
#include "ViewKit/HostingView.h"

namespace viewkit {

namespace {

QAccessibleInterface* make(const QString&, QObject* object)
{
    auto* view = qobject_cast<HostingView*>(object);
    return view ? new AccessibleHostingView(view) : nullptr;
}

} // namespace

AccessibleHostingView::AccessibleHostingView(HostingView* view)
    : QAccessibleWidget(view, QAccessible::Client)
{
}

void AccessibleHostingView::install()
{
    static const bool installed = (QAccessible::installFactory(&make), true);
    Q_UNUSED(installed);
}

HostingView& AccessibleHostingView::view() const
{
    return *static_cast<HostingView*>(widget());
}

std::vector<QAccessibleInterface*> AccessibleHostingView::children() const
{
    return view().accessibleElements().interfacesFor(AccessibilityTree::topLevel(view().root()));
}

int AccessibleHostingView::childCount() const
{
    return int(AccessibilityTree::topLevel(view().root()).size());
}

QAccessibleInterface* AccessibleHostingView::child(int index) const
{
    return view().accessibleElements().interfaceAt(AccessibilityTree::topLevel(view().root()), index);
}

int AccessibleHostingView::indexOfChild(const QAccessibleInterface* child) const
{
    return AccessibleElements::indexIn(children(), child);
}

QAccessibleInterface* AccessibleHostingView::childAt(int x, int y) const
{
    return AccessibleElements::at(children(), x, y);
}

} // namespace viewkit
