#include "Ostrel/App/QuitTavrin.h"

#include <QApplication>
#include <QShortcut>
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

void addCloseAndQuitShortcuts(QWidget& window)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &window), &QShortcut::activated, &window,
        [&window] { window.close(); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window), &QShortcut::activated, &window,
        [] { quitTavrin(); });
}

} // namespace ostrel
