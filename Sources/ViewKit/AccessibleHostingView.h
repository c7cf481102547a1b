#pragma once

#include <QAccessibleWidget>

namespace viewkit {

class HostingView;

// A hosting view to assistive technologies: its children are the exposed elements of its
// tree (see AccessibilityTree), native fields among them in their place.
class AccessibleHostingView final : public QAccessibleWidget {
public:
    explicit AccessibleHostingView(HostingView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Makes QAccessible build this interface for every hosting view (once per process).
    static void install();

private:
    std::vector<QAccessibleInterface*> children() const;
    HostingView& view() const;
};

} // namespace viewkit
