#include "Ostrel/App/QuitTavrin.h"

#include <QApplication>
#include <QWidget>

namespace ostrel {

void quitTavrin()
{
    // Each window on its own: QApplication::closeAllWindows stops at the first that hides instead.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->close();
    }
    QCoreApplication::exit(0);
}

} // namespace ostrel
