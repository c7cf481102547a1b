#include "ViewKit/Menu.h"

#include "ViewKit/ModifierNode.h"
#include "ViewKit/Shape.h"

#include <QMenu>
#include <QWidget>

namespace viewkit {

namespace {

// A real menu of `items` over `host`, gone once closed.
QMenu* menuOf(const std::vector<MenuItem>& items, QWidget* host)
{
    auto* menu = new QMenu(host);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own, in the colours of the one it opens over.
    menu->setAttribute(Qt::WA_WindowPropagation);
    for (const MenuItem& item : items) {
        if (item.isDivider) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.title);
        // Kept on the action, so that a destructive item can be told apart.
        action->setProperty("destructive", item.role == ButtonRole::destructive);
        if (item.action) {
            QObject::connect(action, &QAction::triggered, menu, item.action);
        }
    }
    return menu;
}

} // namespace

View Menu(View label, std::vector<MenuItem> items)
{
    return withInfo(label.contentShape(Rectangle()), QStringLiteral("Menu"), [items](Element::Details& info) {
        info.accessibilityRole = AccessibilityRole::menuButton;
        info.interaction.focusable = true;
        info.interaction.popUp = [items](QWidget* host, QRect frame) {
            menuOf(items, host)->popup(host->mapToGlobal(frame.bottomLeft()));
        };
    });
}

View View::contextMenu(std::vector<MenuItem> items) const
{
    return withInteraction(QStringLiteral("contextMenu"), [items = std::move(items)](Interaction& i) {
        i.contextMenu = [items](QWidget* host, QPoint at) { menuOf(items, host)->popup(host->mapToGlobal(at)); };
    });
}

} // namespace viewkit
