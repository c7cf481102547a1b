#include "ViewKit/Menu.h"

#include "ViewKit/Shape.h"

#include <QMenu>
#include <QWidget>

namespace viewkit {

View Menu(View label, std::vector<MenuItem> items) {
    return label.contentShape(Rectangle()).withInteraction(QStringLiteral("Menu"), [items](Interaction& i) {
        i.popUp = [items](QWidget* host, QRect frame) {
            auto* menu = new QMenu(host);
            menu->setAttribute(Qt::WA_DeleteOnClose);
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
            menu->popup(host->mapToGlobal(frame.bottomLeft()));
        };
    });
}

}  // namespace viewkit
